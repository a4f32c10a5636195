#pragma once
// A control's identifier (IDOK, IDC_INITIAL...) rides on the widget as a
// property: the message box reads back which button closed it, and the
// tests find a control by it. The tape panels, the loadable-tape dialog and
// the message boxes set it.
#include <QObject>
#include <QVariant>

inline constexpr char kControlIdProperty[] = "zintalId";

inline void SetControlId(QObject& control, int id)
{
    control.setProperty(kControlIdProperty, id);
}

// The identifier the control carries; *ok (when given) is false when it
// carries none.
inline int ControlId(const QObject& control, bool* ok = nullptr)
{
    return control.property(kControlIdProperty).toInt(ok);
}
