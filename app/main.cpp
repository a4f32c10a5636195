// The program's entry: the QApplication, then the application's start-up,
// then the event loop until the main window closes.
//
// Two switches in the environment serve measurement and inspection only:
// ZINTAL_EXIT_AFTER_SHOW=1 ends the program once the main window has been
// shown and painted for the first time (start-up timing), and
// ZINTAL_SCREENSHOT=<file.png> saves a picture of it at that moment and ends.
#include <QApplication>
#include <QTimer>
#include <QWindow>

#include "app/CMainFrame.h"
#include "app/CZintalApp.h"

namespace {

class FirstExposure : public QObject {
public:
    FirstExposure(CMainFrame* frame, QString shot) : m_pFrame(frame), m_strShot(std::move(shot)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose)
            Check();
        return QObject::eventFilter(watched, event);
    }

public:
    void Check()
    {
        if (m_bDone || !m_pFrame->windowHandle() || !m_pFrame->windowHandle()->isExposed())
            return;
        m_bDone = true;
        // Quit once the exposure's paint has been done.
        QTimer::singleShot(m_strShot.isEmpty() ? 0 : 300, qApp, [this] {
            if (!m_strShot.isEmpty())
                m_pFrame->grab().save(m_strShot);
            QCoreApplication::quit();
        });
    }

private:
    CMainFrame* m_pFrame;
    QString m_strShot;
    bool m_bDone = false;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication qapp(argc, argv);
    CZintalApp theApp;
    if (!theApp.InitInstance(QApplication::arguments()))
        return theApp.m_nExitCode;

    const QString shot = qEnvironmentVariable("ZINTAL_SCREENSHOT");
    std::unique_ptr<FirstExposure> watcher;
    if (!shot.isEmpty() || qEnvironmentVariableIntValue("ZINTAL_EXIT_AFTER_SHOW")) {
        watcher = std::make_unique<FirstExposure>(theApp.m_pMainWnd.get(), shot);
        theApp.m_pMainWnd->windowHandle()->installEventFilter(watcher.get());
        watcher->Check();
    }
    return qapp.exec();
}
