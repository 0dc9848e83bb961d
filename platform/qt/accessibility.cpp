/*
 * Gives assistive tools a view of the program's windows and lists through Qt's accessibility
 * interfaces. Two factories look at an object's C++ type and return nothing for objects they don't
 * handle. A list's interface makes one interface per row on first request and keeps its id by row
 * index. Rows copy no text or selection: they ask the list widget on each call, so what they
 * report follows its present lines, scrolling and focus.
 */
#include "platform/qt/accessibility.h"

#include "platform/qt/form.h"
#include "platform/qt/list_box.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QWidget>
#include <unordered_map>

namespace platform::native {

namespace {

QAccessibleInterface* FormInterface(const QString&, QObject* object) {
    // By type, not by class name: a form has no meta-object of its own.
    auto* form = dynamic_cast<FormWidget*>(object);
    // A null result leaves the object to the other factories, so a form embedded in another widget
    // isn't announced as a window.
    if (form == nullptr || !form->isWindow()) {
        return nullptr;
    }
    // The base class names a window by its title.
    return new QAccessibleWidget(form, QAccessible::Window);
}

// One row of a list: its line, where it stands, whether it is selected. A row
// is a place in the list, not a line: it reads whatever line is there now.
class ListRowInterface : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    ListRowInterface(ListBoxWidget* list, int row) : m_list(list), m_row(row) {}

    // The guarded pointer turns null when the widget is destroyed, and the count may drop below
    // the row. Methods that read the line, its place or its state check this first, since a client
    // may still hold the interface.
    bool isValid() const override { return m_list && m_row < m_list->count(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_list ? m_list->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(m_list.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }

    QString text(QAccessible::Text what) const override {
        return what == QAccessible::Name && isValid() ? m_list->Line(m_row) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QRect rect() const override {
        if (!isValid()) {
            return {};
        }
        const QRect row = m_list->RowRect(m_row);
        return {m_list->viewport()->mapToGlobal(row.topLeft()), row.size()};
    }
    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.selectable = true;
        state.focusable = true;
        const bool current = m_list->CurrentRow() == m_row;
        state.selected = current;
        state.focused = current && m_list->hasFocus();
        const int top = m_list->TopRow();
        // With a top row of 5 and 10 rows in view, rows 5 to 15 count as on screen: the bound
        // takes in one row past that number.
        state.offscreen = m_row < top || m_row > top + m_list->RowsInView();
        state.invisible = state.offscreen || !m_list->isVisible();
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        // The cast matters: the action base lies at another address than the first base, and a
        // void pointer can't be adjusted later.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    QStringList actionNames() const override {
        return {QAccessibleActionInterface::pressAction(),
                QAccessibleActionInterface::setFocusAction()};
    }
    void doAction(const QString& action) override {
        if (!isValid()) {
            return;
        }
        if (action == setFocusAction()) {
            m_list->setFocus(Qt::OtherFocusReason);
        }
        // Both actions select the row, but pressing leaves the keyboard focus where it is.
        if (action == pressAction() || action == setFocusAction()) {
            m_list->SetCurrentRow(m_row);
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    int Row() const { return m_row; }
    const ListBoxWidget* List() const { return m_list.data(); }

private:
    QPointer<ListBoxWidget> m_list;
    int m_row;
};

// A list whose children are its rows, made when a screen reader asks for them.
class ListBoxInterface : public QAccessibleWidget {
public:
    explicit ListBoxInterface(ListBoxWidget* list) : QAccessibleWidget(list, QAccessible::List) {}
    ~ListBoxInterface() override {
        for (const auto& [row, id] : m_rows) {
            // Rows have no QObject whose destruction would release them, so the list's interface
            // has to remove each one it registered.
            QAccessible::deleteAccessibleInterface(id);
        }
    }

    int childCount() const override { return List()->count(); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) {
            return nullptr;
        }
        const auto found = m_rows.find(index);
        // An entry outlives a shrinking list. The range check above hides it meanwhile, and the
        // same interface serves the row again once the list has grown back.
        if (found != m_rows.end()) {
            return QAccessible::accessibleInterface(found->second);
        }
        auto* row = new ListRowInterface(List(), index);
        m_rows.emplace(index, QAccessible::registerAccessibleInterface(row));
        return row;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto* row = dynamic_cast<const ListRowInterface*>(child);
        return row && row->List() == List() && row->isValid() ? row->Row() : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        // Screen coordinates come in, while the list looks rows up in its viewport's coordinates.
        const int row = List()->RowAt(List()->viewport()->mapFromGlobal(QPoint(x, y)));
        return row >= 0 ? child(row) : nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        // A current row of -1 fails the range check in child() and gives null.
        return List()->hasFocus() ? child(List()->CurrentRow()) : nullptr;
    }

private:
    // The downcast holds because the constructor accepts nothing but a ListBoxWidget.
    ListBoxWidget* List() const { return static_cast<ListBoxWidget*>(widget()); }

    mutable std::unordered_map<int, QAccessible::Id> m_rows;
};

QAccessibleInterface* ListInterface(const QString&, QObject* object) {
    auto* list = dynamic_cast<ListBoxWidget*>(object);
    return list ? new ListBoxInterface(list) : nullptr;
}

} // namespace

void InstallAccessibility() {
    // Qt keeps the interface it first made for an object, so this has to run before any form or
    // list is queried.
    QAccessible::installFactory(&FormInterface);
    QAccessible::installFactory(&ListInterface);
}

} // namespace platform::native
