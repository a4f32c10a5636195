#pragma once
// The CAP, NUM and SCRL panes at the right of the status bar, each lit only
// while its lock is on. Qt has no portable way to ask for the lock states, so
// they are read from the key events the program sees: on X11 each key event
// carries the Caps Lock and Num Lock state; Scroll Lock, which X11 does not
// report, follows the presses of its key from an assumed "off" at start.
// Until the first key event the panes stay dark.
#include <QObject>

class QLabel;
class QStatusBar;

class LockKeyIndicators : public QObject {
    Q_OBJECT
public:
    explicit LockKeyIndicators(QStatusBar* bar);

    void SetStates(bool caps, bool num, bool scroll);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* m_pCaps;
    QLabel* m_pNum;
    QLabel* m_pScroll;
    bool m_bCaps = false;
    bool m_bNum = false;
    bool m_bScroll = false;
    bool m_bNativeState;
};
