#pragma once

#include <QAbstractNativeEventFilter>

class QWidget;

namespace pippanook {

// Ends the program, with status 0 as the close box does, when its window goes
// away some other way: destroyed by another X client, or its connection to
// the X server cut by another program (as xkill does), where Qt would tick
// on with no window or blame the X server. Does nothing where it does not apply.
class OutsideClose : public QAbstractNativeEventFilter {
public:
    explicit OutsideClose(QWidget &window);
    ~OutsideClose() override;

    OutsideClose(const OutsideClose &) = delete;
    OutsideClose &operator=(const OutsideClose &) = delete;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    QWidget &window_;
};

} // namespace pippanook
