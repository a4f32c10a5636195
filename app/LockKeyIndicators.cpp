/*
 * Builds three permanent status-bar panes and keeps them in step with the lock keys by filtering
 * every event of the application. The constructor makes the panes and installs the filter.
 * eventFilter derives new states from each key event that reaches a window and, only when one of
 * them changes, hands them to SetStates, which stores them and lights or darkens each pane.
 */
#include "app/LockKeyIndicators.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>

namespace {

// The X11 modifier bits of Caps Lock and (on every common keymap) Num Lock.
constexpr quint32 kX11LockMask = 1u << 1;
constexpr quint32 kX11Mod2Mask = 1u << 4;

QLabel* MakePane(QStatusBar* bar, const char* text, const char* name)
{
    auto* pane = new QLabel(bar);
    pane->setObjectName(QLatin1String(name));
    pane->setAlignment(Qt::AlignCenter);
    pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The width is fixed to the lit text plus 10 pixels, so a dark pane keeps its place and the
    // bar does not shift when a lock turns on.
    const int width = pane->fontMetrics().horizontalAdvance(QLatin1String(text)) + 10;
    pane->setFixedWidth(width);
    // The label text is kept as a property so that Light can restore it after blanking the pane.
    pane->setProperty("paneText", QLatin1String(text));
    bar->addPermanentWidget(pane);
    return pane;
}

void Light(QLabel* pane, bool on) { pane->setText(on ? pane->property("paneText").toString() : QString()); }

} // namespace

LockKeyIndicators::LockKeyIndicators(QStatusBar* bar)
    : QObject(bar), m_bNativeState(QGuiApplication::platformName() == QLatin1String("xcb"))
{
    m_pCaps = MakePane(bar, "CAP", "CapsPane");
    m_pNum = MakePane(bar, "NUM", "NumPane");
    m_pScroll = MakePane(bar, "SCRL", "ScrollPane");
    QCoreApplication::instance()->installEventFilter(this);
}

void LockKeyIndicators::SetStates(bool caps, bool num, bool scroll)
{
    m_bCaps = caps;
    m_bNum = num;
    m_bScroll = scroll;
    Light(m_pCaps, caps);
    Light(m_pNum, num);
    Light(m_pScroll, scroll);
}

bool LockKeyIndicators::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // Each key reaches its window once, before the widgets pass it on.
    if ((type == QEvent::KeyPress || type == QEvent::KeyRelease) && watched->isWindowType()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        bool caps = m_bCaps;
        bool num = m_bNum;
        bool scroll = m_bScroll;
        // Off X11 the native bits are not read, and Caps and Num keep their last values.
        if (m_bNativeState) {
            caps = key->nativeModifiers() & kX11LockMask;
            num = key->nativeModifiers() & kX11Mod2Mask;
        }
        // Auto-repeat is skipped, so holding Scroll Lock down toggles it only once.
        if (type == QEvent::KeyPress && key->key() == Qt::Key_ScrollLock && !key->isAutoRepeat())
            scroll = !scroll;
        if (caps != m_bCaps || num != m_bNum || scroll != m_bScroll)
            SetStates(caps, num, scroll);
    }
    return QObject::eventFilter(watched, event);
}
