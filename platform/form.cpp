/*
 * Carries a window from construction through its registration to its end, and catches the failures
 * of its handlers on the way. Windows::prepare runs on a built form before its load step, and add
 * then enters it under its class's key and shows it. Closing leads through closeEvent to
 * Windows::remove, which ends the event loop once the registry is empty. Clicks, chosen options
 * and menu items reach their handlers through Guard, which turns an exception into a message and
 * then closes windows. The registry, the failure status and the replaceable handlers are
 * function-local statics shared by all of this.
 */
#include "platform/form.h"

#include "platform/controls.h"
#include "platform/taskbar.h"
#include "platform/twips.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <exception>
#include <map>
#include <new>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace plat {

namespace {

struct Registry {
    // Holds plain pointers, one per window class, and owns none of them: a form deletes itself
    // after closing, so its entry must be gone by then.
    std::map<std::type_index, Form*> open;
    std::function<void()> lastClosed;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

// Stays at 1 after a failure until ResetFailure, because Windows::remove reads it later as the
// program's exit code.
int& Status() {
    static int status = 0;
    return status;
}

std::function<void(int)>& EndHandler() {
    static std::function<void(int)> handler;
    return handler;
}

std::function<void(const QString&, const QString&)>& MessageBoxHandler() {
    static std::function<void(const QString&, const QString&)> handler;
    return handler;
}

// Every window is an ordinary top-level window: a window manager hides tool windows while
// another application is active and treats them as owned. The taskbar button is a hint of its
// own (SkipTaskbar).
Qt::WindowFlags FlagsFor(const WindowStyle& style) {
    // CustomizeWindowHint switches off the default title bar buttons, so a window gets just the
    // ones added here. A caption-only style returns early, which makes its closeBox, minimizeBox
    // and maximizeBox settings irrelevant.
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (style.captionOnly) {
        return flags;
    }
    flags |= Qt::WindowSystemMenuHint;
    if (style.closeBox) {
        flags |= Qt::WindowCloseButtonHint;
    }
    if (style.minimizeBox) {
        flags |= Qt::WindowMinimizeButtonHint;
    }
    if (style.maximizeBox) {
        flags |= Qt::WindowMaximizeButtonHint;
    }
    return flags;
}

// Makes each group of options one tab stop: Tab and Shift+Tab land on the chosen option, or on
// the first when none is chosen, and the arrow keys move within the group. The others keep
// the focus a click gives them.
class OptionTabStops : public QObject {
public:
    // Being a child of the window, this object is destroyed with it. It hooks up only the options
    // that exist now, so they must be created before Windows::prepare runs.
    explicit OptionTabStops(QWidget& window) : QObject(&window) {
        std::vector<QWidget*> groups;
        for (QRadioButton* option : window.findChildren<QRadioButton*>()) {
            QWidget* group = option->parentWidget();
            connect(option, &QAbstractButton::toggled, this, [group] { SetTabStop(*group); });
            // Qt moves the stop to whichever option takes the focus; put it back when the focus
            // leaves an option that was not chosen.
            option->installEventFilter(this);
            if (std::find(groups.begin(), groups.end(), group) == groups.end()) {
                groups.push_back(group);
            }
        }
        for (QWidget* group : groups) {
            SetTabStop(*group);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusOut) {
            // The cast holds because the filter is installed on radio buttons alone. Returning
            // false lets the option handle the event as usual.
            SetTabStop(*static_cast<QWidget*>(watched)->parentWidget());
        }
        return false;
    }

private:
    static void SetTabStop(QWidget& group) {
        const auto options = group.findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
        if (options.isEmpty()) {
            return;
        }
        const auto chosen = std::find_if(options.begin(), options.end(),
                                         [](QRadioButton* option) { return option->isChecked(); });
        const QRadioButton* stop = chosen != options.end() ? *chosen : options.front();
        for (QRadioButton* option : options) {
            // StrongFocus accepts Tab and clicks, ClickFocus only clicks. With three options and
            // the second chosen, the second gets StrongFocus and the first and third get
            // ClickFocus.
            option->setFocusPolicy(option == stop ? Qt::StrongFocus : Qt::ClickFocus);
        }
    }
};

} // namespace

// FlagsFor reads the style before it is moved from, since the base class is initialised ahead of
// the members.
Form::Form(const QString& caption, Geometry geometry, WindowStyle style)
    : QWidget(nullptr, FlagsFor(style)), geometry_(geometry), style_(std::move(style)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(caption);
    if (!style_.icon.isNull()) {
        setWindowIcon(style_.icon);
    }
    client_ = new QWidget(this);
    client_->setObjectName("client");
    client_->setGeometry(0, 0, Px(geometry_.width), Px(geometry_.height));
    placeOnScreen();
}

// Covers a form destroyed without having been closed; after a normal close the call does nothing.
Form::~Form() {
    Windows::remove(*this);
}

QMenuBar* Form::menuBar() {
    if (!menuBar_) {
        menuBar_ = new QMenuBar(this);
        // A native bar could live outside the window, and the height added by placeOnScreen would
        // then be wrong.
        menuBar_->setNativeMenuBar(false);
        placeOnScreen();
    }
    return menuBar_;
}

// Grows the window upward by the menu bar's height, so the client area keeps its place on the
// screen. With a 20-pixel bar and a 300-pixel client area the window is 320 pixels high and starts
// 20 pixels higher.
void Form::placeOnScreen() {
    const int bar = menuBar_ ? menuBar_->sizeHint().height() : 0;
    const QSize size(Px(geometry_.width), Px(geometry_.height) + bar);
    if (menuBar_) {
        menuBar_->setGeometry(0, 0, size.width(), bar);
    }
    client_->move(0, bar);
    setGeometry(QRect(QPoint(Px(geometry_.left), Px(geometry_.top) - bar), size));
    if (style_.resizable) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        // On a repeated call the earlier fixed size still limits setGeometry above; this sets the
        // new limit and resizes the window to it.
        setFixedSize(size);
    }
}

void Form::resizeEvent(QResizeEvent* event) {
    // The menu bar spans the window; the controls keep their places and sizes.
    if (menuBar_) {
        menuBar_->resize(width(), menuBar_->height());
    }
    QWidget::resizeEvent(event);
}

void Form::setDefaultButton(QPushButton* button) {
    if (defaultButton_) {
        defaultButton_->setDefault(false);
    }
    defaultButton_ = button;
    if (button) {
        button->setDefault(true);
    }
}

// The flag lets closeEvent accept the closing of a caption-only window. Deletion is deferred to
// the event loop, so a handler of this form may still finish after calling this.
void Form::Unload() {
    closingFromCode_ = true;
    close();
}

void Form::closeEvent(QCloseEvent* event) {
    if (style_.captionOnly && !closingFromCode_) {
        event->ignore();
        return;
    }
    event->accept();
    // The form leaves the registry at once, before it is destroyed, so Find no longer returns it
    // and Show builds a new one.
    Windows::remove(*this);
}

void Form::keyPressEvent(QKeyEvent* event) {
    QPushButton* target = nullptr;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // A focused push button takes precedence over the default one. A target that is null,
        // disabled or hidden leaves the key to QWidget.
        target = qobject_cast<QPushButton*>(focusWidget());
        if (!target) {
            target = defaultButton_;
        }
    } else if (event->key() == Qt::Key_Escape) {
        target = cancelButton_;
    }
    if (target && target->isEnabled() && target->isVisible()) {
        target->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Form::connectClick(QAbstractButton* button, std::function<void()> handler) {
    connect(button, &QAbstractButton::clicked, this,
            [handler = std::move(handler)] { Guard(handler); });
}

void Form::connectChosen(QRadioButton* option, std::function<void()> handler) {
    connect(option, &QAbstractButton::toggled, this, [handler = std::move(handler)](bool on) {
        // The signal also fires for the option being switched off, which must not run the handler.
        // Choosing an option from code runs it just as a click does.
        if (on) {
            Guard(handler);
        }
    });
}

void Form::connectTriggered(QAction* item, std::function<void()> handler) {
    connect(item, &QAction::triggered, this, [handler = std::move(handler)] { Guard(handler); });
}

Form* Windows::find(std::type_index key) {
    auto& open = TheRegistry().open;
    const auto it = open.find(key);
    return it == open.end() ? nullptr : it->second;
}

void Windows::prepare(Form& form) {
    // The constructor may have filled the menu bar since it was first measured, so its height is
    // taken again here.
    form.placeOnScreen();
    GrowCutLabels(*form.client());
    new OptionTabStops(form);
}

void Windows::bringForward(Form& form) {
    form.show();
    // The headless platform of the tests cannot raise windows.
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
        form.raise();
    }
    form.activateWindow();
}

// Runs after Form_Load has returned, so a form whose loading throws is never registered.
void Windows::add(std::type_index key, Form& form) {
    form.key_ = key;
    form.registered_ = true;
    TheRegistry().open[key] = &form;
    if (!form.style_.taskbar) {
        SkipTaskbar(form);
    }
    bringForward(form);
}

void Windows::remove(Form& form) {
    // Both closeEvent and the destructor come here. Without this check, the late destructor of a
    // closed form could erase the entry of a newer window of the same class, or end the program a
    // second time.
    if (!form.registered_) {
        return;
    }
    form.registered_ = false;
    auto& registry = TheRegistry();
    registry.open.erase(form.key_);
    // Code that replaces one window with another must show the new one before closing the old, or
    // the registry becomes empty in between and the program ends.
    if (registry.open.empty()) {
        if (registry.lastClosed) {
            registry.lastClosed();
        } else {
            QCoreApplication::exit(Status());
        }
    }
}

int Windows::Count() {
    return static_cast<int>(TheRegistry().open.size());
}

// Returns a copy, so callers can close forms while looping over it even though each closing erases
// an entry from the map.
std::vector<Form*> Windows::Open() {
    std::vector<Form*> forms;
    for (const auto& [key, form] : TheRegistry().open) {
        forms.push_back(form);
    }
    return forms;
}

void Windows::CloseAll() {
    for (Form* form : Open()) {
        form->closingFromCode_ = true;
        form->close();
    }
}

void Windows::CloseAllButKept() {
    for (Form* form : Open()) {
        if (!form->keptOpenOnFailure_) {
            form->closingFromCode_ = true;
            form->close();
        }
    }
}

void Windows::SetLastClosedHandler(std::function<void()> handler) {
    TheRegistry().lastClosed = std::move(handler);
}

void SetEndHandler(std::function<void(int)> handler) {
    EndHandler() = std::move(handler);
}

int FailureStatus() {
    return Status();
}

void ResetFailure() {
    Status() = 0;
}

// The order of the catch clauses matters: std::system_error derives from std::runtime_error and
// would otherwise be shown with its raw text. An exception thrown while the failure itself is
// being handled terminates the program.
void Guard(const std::function<void()>& action) noexcept {
    QString message;
    try {
        action();
        return;
    } catch (const std::bad_alloc&) {
        message = QStringLiteral("There was not enough memory to do what was asked. Close other "
                                 "programs to free some, then try again.");
    } catch (const std::system_error& e) {
        message = QStringLiteral("The system refused what was asked (%1). Try again.")
                      .arg(QString::fromLocal8Bit(e.code().message()));
    } catch (const std::runtime_error& e) {
        message = QString::fromUtf8(e.what());
    } catch (...) {
        message = QStringLiteral("An unexpected error stopped what was asked. Try again.");
    }
    try {
        const bool keptOpen = std::ranges::any_of(
            Windows::Open(), [](const Form* form) { return form->keptOpenOnFailure(); });
        if (keptOpen) {
            // Unsaved work is not thrown away: the program goes on with that window.
            MsgBox(message);
            // The status is left as it was on this path, so this failure does not change the later
            // exit code.
            Windows::CloseAllButKept();
            return;
        }
        // Set before any window closes, because closing the last one makes Windows::remove exit
        // with this value.
        Status() = 1;
        MsgBox(message);
        if (EndHandler()) {
            EndHandler()(Status());
        } else {
            Windows::CloseAll();
            // Still needed after CloseAll: with no window open nothing calls remove, and a
            // last-closed handler may not leave the event loop.
            QCoreApplication::exit(Status());
        }
    } catch (...) {
        std::terminate();
    }
}

void MsgBox(const QString& text, const QString& title) {
    const QString shown = title.isEmpty() ? QCoreApplication::applicationName() : title;
    if (MessageBoxHandler()) {
        // The handler takes the title first and the text second, the reverse of this function's
        // parameters.
        MessageBoxHandler()(shown, text);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, shown, text, QMessageBox::Ok);
    // The box keeps an indented column for an icon even when it shows none; without an icon
    // the text takes the whole width, with the same margin on both sides.
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (grid && label) {
        // Counts down because takeAt shifts the later items. It also hands over ownership, hence
        // the delete.
        for (int i = grid->count() - 1; i >= 0; --i) {
            if (grid->itemAt(i)->spacerItem()) {
                delete grid->takeAt(i);
            }
        }
        grid->removeWidget(label);
        // The label starts in column 0 and spans the whole grid. If Qt's layout or label is not
        // found, the box appears with its usual layout.
        grid->addWidget(label, 0, 0, 1, grid->columnCount());
    }
    box.exec();
}

// An empty function brings the real message box back.
void SetMessageBoxHandler(std::function<void(const QString&, const QString&)> handler) {
    MessageBoxHandler() = std::move(handler);
}

} // namespace plat
