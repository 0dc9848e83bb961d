#include "platform/qt/accessibility.h"

#include "platform/qt/form.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace platform::native {

namespace {

QAccessibleInterface* FormInterface(const QString&, QObject* object) {
    // By type, not by class name: a form has no meta-object of its own.
    auto* form = dynamic_cast<Form*>(object);
    if (form == nullptr || !form->isWindow()) {
        return nullptr;
    }
    // The base class names a window by its title.
    return new QAccessibleWidget(form, QAccessible::Window);
}

} // namespace

void InstallAccessibility() {
    QAccessible::installFactory(&FormInterface);
}

} // namespace platform::native
