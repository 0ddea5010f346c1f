// Loaded with LD_PRELOAD into a Qt program run under callgrind by
// scripts/bench.sh: ends the process at once when its window has been drawn
// and the event loop is idle (about to wait for more events), so that the
// instructions counted run from exec to that moment and no further. QuoteShow
// and the floors it is compared with end here the same way.

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <cstdio>
#include <unistd.h>

namespace {

class ExitWhenDrawn : public QObject {
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !armed) {
            armed = true;
            // Once the event loop has nothing left to do, the paint and
            // everything it set going are done. _exit: the teardown is not
            // part of start-up.
            connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, [] {
                std::fflush(nullptr);
                _exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool armed = false;
};

void exitWhenDrawn()
{
    QCoreApplication::instance()->installEventFilter(new ExitWhenDrawn);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(exitWhenDrawn)
