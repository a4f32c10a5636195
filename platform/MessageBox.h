#pragma once
// The program's message boxes. Every box goes through AfxMessageBox, which
// hands it to the application's routine (CZintalApp::DoMessageBox) when one
// is installed and otherwise shows it directly: a themed QMessageBox titled
// "Zintal" with the buttons, icon and default button the type flags ask for,
// returning the identifier of the button that closed it.
#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "machine/Types.h"
#include "platform/ScopedSeam.h"

class QMessageBox;
class QWidget;

// Buttons.
constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_OKCANCEL = 0x0001;
constexpr UINT MB_ABORTRETRYIGNORE = 0x0002;
constexpr UINT MB_YESNOCANCEL = 0x0003;
constexpr UINT MB_YESNO = 0x0004;
constexpr UINT MB_RETRYCANCEL = 0x0005;
constexpr UINT MB_TYPEMASK = 0x000F;
// Icons.
constexpr UINT MB_ICONHAND = 0x0010;
constexpr UINT MB_ICONSTOP = MB_ICONHAND;
constexpr UINT MB_ICONERROR = MB_ICONHAND;
constexpr UINT MB_ICONQUESTION = 0x0020;
constexpr UINT MB_ICONEXCLAMATION = 0x0030;
constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr UINT MB_ICONINFORMATION = 0x0040;
constexpr UINT MB_ICONASTERISK = MB_ICONINFORMATION;
constexpr UINT MB_ICONMASK = 0x00F0;
// Default button: the first unless one of these names another.
constexpr UINT MB_DEFBUTTON1 = 0x0000;
constexpr UINT MB_DEFBUTTON2 = 0x0100;
constexpr UINT MB_DEFBUTTON3 = 0x0200;
constexpr UINT MB_DEFMASK = 0x0F00;

// The buttons that close a box.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// The caption of every box.
inline constexpr const char* kAppTitle = "Zintal";

// Shows text in a box of the given type through the application's routine;
// returns the identifier of the button pressed.
int AfxMessageBox(const QString& text, UINT nType = MB_OK, UINT nIDHelp = 0);

// The routine AfxMessageBox calls; the application installs its own while it
// lives. An empty handler restores the direct box.
using MessageBoxHandler = std::function<int(const QString& text, UINT nType, UINT nIDHelp)>;
void SetMessageBoxHandler(MessageBoxHandler handler);

// Shows the box itself, owned by the active window, else by the main
// window, else by nothing.
int ShowZintalMessageBox(const QString& text, UINT nType, UINT nIDHelp = 0);

// The box ShowZintalMessageBox runs, made but not shown: each button
// carries its identifier (SetControlId, ControlId.h).
std::unique_ptr<QMessageBox> MakeZintalMessageBox(const QString& text, UINT nType, QWidget* owner);
// The identifier of the button that closed a box made above.
int MessageBoxResult(const QMessageBox& box, UINT nType);

// The button a box of this type answers when it is closed without a choice
// (Escape, the caption's close button): Cancel where it has one, OK for a
// box with OK alone, No where it has one, otherwise its default button.
int MessageBoxDefaultAnswer(UINT nType);

// Test seam: while one exists no box is shown. Each box takes the next
// queued answer, or its default button when none is left, and is recorded.
class MessageBoxSeam : public ScopedSeam<MessageBoxSeam> {
public:
    struct Call {
        QString text;
        UINT nType;
    };

    explicit MessageBoxSeam(std::initializer_list<int> answers = {}) : m_answers(answers) {}

    void Queue(int answer) { m_answers.push_back(answer); }

    std::deque<int> m_answers;
    std::vector<Call> m_calls;
};
