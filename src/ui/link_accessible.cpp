/*
 * Registers an accessibility factory that presents ClickableLabel and ClickableTextBox widgets as
 * links with a press action. Pressing emits the widget's clicked signal, just as a mouse click
 * does. For any other object the factory returns nullptr, leaving it to Qt's other interfaces.
 */
#include "link_accessible.h"

#include "clickable_label.h"
#include "clickable_text_box.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include <functional>

namespace {

class LinkAccessible : public QAccessibleWidget {
public:
    LinkAccessible(QWidget *widget, std::function<void()> click)
        : QAccessibleWidget(widget, QAccessible::Link)
        , m_click(std::move(click))
    {
    }

    QStringList actionNames() const override { return QAccessibleWidget::actionNames() << pressAction(); }

    void doAction(const QString &name) override
    {
        if (name == pressAction())
            m_click();
        else
            QAccessibleWidget::doAction(name);
    }

private:
    std::function<void()> m_click;
};

QAccessibleInterface *LinkFactory(const QString &, QObject *object)
{
    if (auto *label = qobject_cast<ClickableLabel *>(object))
        return new LinkAccessible(label, [label] { emit label->clicked(); });
    if (auto *text = qobject_cast<ClickableTextBox *>(object))
        return new LinkAccessible(text, [text] { emit text->clicked(); });
    return nullptr;
}

} // namespace

void InstallLinkAccessibility()
{
    // The function-local static runs installFactory only on the first call, so repeated calls
    // never register the factory twice.
    static const bool installed = [] {
        QAccessible::installFactory(&LinkFactory);
        return true;
    }();
    Q_UNUSED(installed);
}
