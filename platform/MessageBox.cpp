/*
 * AfxMessageBox sends each question to an installed handler, or else to ShowZintalMessageBox. That
 * function answers from a MessageBoxSeam's queue when one exists, and otherwise builds a
 * QMessageBox from the type bits and runs it modally over the program's active window. Each button
 * carries its IDOK-style identifier as a property, which MessageBoxResult reads back from the
 * clicked button. MessageBoxDefaultAnswer gives the answer for a closed box or an empty queue:
 * Cancel, then a lone button, then No, then the default button.
 */
#include "platform/MessageBox.h"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>

#include "platform/ControlId.h"

namespace {

// The handler is empty until SetMessageBoxHandler installs one.
MessageBoxHandler& Handler()
{
    static MessageBoxHandler handler;
    return handler;
}

struct ButtonDef {
    QMessageBox::StandardButton button;
    int id;
};

// The buttons of each box type, left to right.
std::vector<ButtonDef> ButtonsOf(UINT nType)
{
    // Any type not listed falls to a single OK button.
    switch (nType & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_ABORTRETRYIGNORE:
        return {{QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY}, {QMessageBox::Ignore, IDIGNORE}};
    case MB_YESNOCANCEL:
        return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_YESNO:
        return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
    case MB_RETRYCANCEL:
        return {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
    default:
        return {{QMessageBox::Ok, IDOK}};
    }
}

size_t DefaultIndex(UINT nType, size_t count)
{
    // The default-button bits shifted down by 8 give a zero-based index; an index beyond the
    // buttons falls back to the first, so a third-button default in a two-button box picks the
    // first.
    const size_t index = (nType & MB_DEFMASK) >> 8;
    return index < count ? index : 0;
}

QMessageBox::Icon IconOf(UINT nType)
{
    switch (nType & MB_ICONMASK) {
    case MB_ICONHAND:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// The active window of the program, else its main window, else none.
QWidget* OwnerWindow()
{
    // A modal dialog comes first, so a question asked from within a file dialog stays above it.
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(top) && top->isVisible())
            return top;
    return nullptr;
}

} // namespace

void SetMessageBoxHandler(MessageBoxHandler handler) { Handler() = std::move(handler); }

int AfxMessageBox(const QString& text, UINT nType, UINT nIDHelp)
{
    // An installed handler takes precedence over both the seam and a real box.
    if (Handler())
        return Handler()(text, nType, nIDHelp);
    return ShowZintalMessageBox(text, nType, nIDHelp);
}

// OK/Cancel gives IDCANCEL, Yes/No gives IDNO, OK alone gives IDOK; Abort/Retry/Ignore has neither
// Cancel nor No and gives its default button.
int MessageBoxDefaultAnswer(UINT nType)
{
    const std::vector<ButtonDef> buttons = ButtonsOf(nType);
    for (const ButtonDef& b : buttons)
        if (b.id == IDCANCEL)
            return IDCANCEL;
    if (buttons.size() == 1)
        return buttons.front().id;
    for (const ButtonDef& b : buttons)
        if (b.id == IDNO)
            return IDNO;
    return buttons[DefaultIndex(nType, buttons.size())].id;
}

int ShowZintalMessageBox(const QString& text, UINT nType, UINT /*nIDHelp*/)
{
    if (MessageBoxSeam* seam = MessageBoxSeam::Active()) {
        seam->m_calls.push_back({text, nType});
        // When the queue runs out, the answer is the one a closed box would give.
        return NextAnswer(seam->m_answers).value_or(MessageBoxDefaultAnswer(nType));
    }

    std::unique_ptr<QMessageBox> box = MakeZintalMessageBox(text, nType, OwnerWindow());
    // The return value of exec() is not used; the answer comes from the button that was clicked.
    box->exec();
    return MessageBoxResult(*box, nType);
}

std::unique_ptr<QMessageBox> MakeZintalMessageBox(const QString& text, UINT nType, QWidget* owner)
{
    auto box = std::make_unique<QMessageBox>(owner);
    box->setWindowTitle(QString::fromLatin1(kAppTitle));
    // The text is shown as it stands: a path with '<' in it is no markup.
    box->setTextFormat(Qt::PlainText);
    box->setText(text);
    box->setIcon(IconOf(nType));

    const std::vector<ButtonDef> buttons = ButtonsOf(nType);
    std::vector<QPushButton*> made;
    for (const ButtonDef& b : buttons) {
        QPushButton* button = box->addButton(b.button);
        SetControlId(*button, b.id);
        button->setIcon(QIcon());  // captions alone, no pictures on the buttons
        made.push_back(button);
    }
    box->setDefaultButton(made[DefaultIndex(nType, made.size())]);
    // Escape and the caption's close button answer Cancel, or OK in a box
    // with OK alone; a Yes/No box leaves them to Qt, which answers No.
    const int fallback = MessageBoxDefaultAnswer(nType);
    // Only a Cancel button, or a lone button, becomes the escape button.
    for (QPushButton* button : made)
        if (ControlId(*button) == fallback && (fallback == IDCANCEL || made.size() == 1))
            box->setEscapeButton(button);
    return box;
}

int MessageBoxResult(const QMessageBox& box, UINT nType)
{
    // A button with no identifier, or a box closed without a click, gives the default answer.
    if (QAbstractButton* clicked = box.clickedButton()) {
        bool ok = false;
        const int id = ControlId(*clicked, &ok);
        if (ok)
            return id;
    }
    return MessageBoxDefaultAnswer(nType);
}
