/*
 * Runs a piece of work once at a window's first showing, either just before its first paint or
 * just after it. Each entry point allocates a watcher that is a child of the window and filters
 * its events. Once the watcher has run the work, it removes its filter and deletes itself. The
 * exposure watcher works in two stages: it waits for the widget's Show event, then moves its
 * filter to the window handle to catch the first exposure.
 */
#include "first_paint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

// Its window exists once the widget is shown; the window's first exposure
// comes before any paint.
class FirstExposeWatcher : public QObject {
public:
    FirstExposeWatcher(QWidget &window, std::function<void()> work)
        : QObject(&window)
        , m_widget(window)
        , m_work(std::move(work))
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &m_widget && event->type() == QEvent::Show && m_widget.windowHandle()) {
            // The widget's own events are no longer needed; from here on, only the window handle
            // is watched.
            m_widget.removeEventFilter(this);
            m_widget.windowHandle()->installEventFilter(this);
        } else if (event->type() == QEvent::Expose && m_widget.windowHandle()->isExposed()) {
            watched->removeEventFilter(this);
            m_work();
            // deleteLater rather than delete, because the watcher is still inside its own
            // eventFilter call.
            deleteLater();
        }
        // Returning false lets every event, the first paint included, reach its target unchanged.
        return false;
    }

private:
    QWidget &m_widget;
    std::function<void()> m_work;
};

class FirstPaintWatcher : public QObject {
public:
    FirstPaintWatcher(QWidget &window, std::function<void()> work)
        : QObject(&window)
        , m_work(std::move(work))
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // Queued: the paint itself finishes and reaches the screen first.
            QTimer::singleShot(0, watched, std::move(m_work));
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> m_work;
};

} // namespace

void BeforeFirstPaint(QWidget &window, std::function<void()> work)
{
    new FirstExposeWatcher(window, std::move(work));
}

void AfterFirstPaint(QWidget &window, std::function<void()> work)
{
    new FirstPaintWatcher(window, std::move(work));
}
