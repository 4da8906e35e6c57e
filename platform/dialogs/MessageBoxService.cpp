/*
 * Shows the program's boxes with Qt's message box and file dialog, and a custom wait dialog,
 * translating the service's Icon and Button values to Qt's and back. While a box waits for the
 * user, PlainPointer swaps any override cursor, such as a BusyCursor's, for an arrow and restores
 * it when the box closes. The wait box is shown without blocking and handed back wrapped, so
 * destroying the wrapper deletes the dialog.
 */
#include "platform/dialogs/MessageBoxService.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace dlg {

namespace {

// None maps to NoButton, so a request without a default leaves the box to choose one.
QMessageBox::StandardButton toStandard(Button button)
{
    switch (button) {
    case Button::Ok:
        return QMessageBox::Ok;
    case Button::Yes:
        return QMessageBox::Yes;
    case Button::No:
        return QMessageBox::No;
    case Button::Cancel:
        return QMessageBox::Cancel;
    case Button::None:
        break;
    }
    return QMessageBox::NoButton;
}

QMessageBox::Icon toIcon(Icon icon)
{
    switch (icon) {
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Warning:
        return QMessageBox::Warning;
    case Icon::Error:
        return QMessageBox::Critical;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// The wait box: the text, a busy bar and "Cancelar". It stays up after the click, until the
// call it waits for has stopped.
class WaitDialog final : public QDialog
{
public:
    WaitDialog(QWidget* parent, const QString& text, std::function<void()> cancel)
        : QDialog(parent), m_cancel(std::move(cancel))
    {
        setObjectName(QStringLiteral("AguardandoServidor"));
        setWindowTitle(QCoreApplication::applicationName());
        setWindowModality(Qt::ApplicationModal);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(text, this));
        auto* bar = new QProgressBar(this);
        bar->setRange(0, 0); // busy: how long the server takes is not known
        bar->setTextVisible(false);
        bar->setMinimumWidth(280);
        layout->addWidget(bar);
        m_button = new QPushButton(QStringLiteral("Cancelar"), this);
        m_button->setObjectName(QStringLiteral("btncancelar"));
        connect(m_button, &QPushButton::clicked, this, &WaitDialog::reject);
        layout->addWidget(m_button, 0, Qt::AlignRight);
    }

    // The button, Esc and the title-bar close all give up waiting, once.
    void reject() override
    {
        // A disabled button means cancel already ran, so a later Esc or close returns without
        // calling it again; QDialog::reject is never called, so the dialog stays open.
        if (!m_button->isEnabled())
            return;
        m_button->setEnabled(false);
        m_cancel();
    }

private:
    std::function<void()> m_cancel;
    QPushButton* m_button;
};

class ShownWaitBox final : public WaitBox
{
public:
    explicit ShownWaitBox(WaitDialog* dialog) : m_dialog(dialog) {}
    // QPointer reads null once the parent has deleted the dialog, which makes this delete a no-op.
    ~ShownWaitBox() override { delete m_dialog; }

private:
    QPointer<WaitDialog> m_dialog; // gone already when its parent window went first
};

} // namespace

namespace {

// A box waits for the user: over it a plain pointer, whatever the program was busy with.
class PlainPointer final
{
public:
    PlainPointer() : m_over(QApplication::overrideCursor() != nullptr)
    {
        // Pushes an arrow only over an existing override, so the destructor's restore pops exactly
        // this one and leaves the caller's cursor in place.
        if (m_over)
            QApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    ~PlainPointer()
    {
        if (m_over)
            QApplication::restoreOverrideCursor();
    }
    PlainPointer(const PlainPointer&) = delete;
    PlainPointer& operator=(const PlainPointer&) = delete;

private:
    bool m_over;
};

} // namespace

Button MessageBoxService::show(QWidget* parent, const Request& request)
{
    const PlainPointer pointer;
    QMessageBox box(toIcon(request.icon), request.title, request.text, QMessageBox::NoButton, parent);
    // line breaks in the system's texts are single carriage returns
    box.setText(QString(request.text).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    for (Button b : {Button::Ok, Button::Yes, Button::No, Button::Cancel}) {
        if (request.buttons.testFlag(b))
            box.addButton(toStandard(b));
    }
    box.setDefaultButton(toStandard(request.defaultButton));
    const int result = box.exec();
    // exec returns the code of the standard button clicked, which is matched back to the service's
    // Button.
    for (Button b : {Button::Ok, Button::Yes, Button::No, Button::Cancel}) {
        if (result == toStandard(b))
            return b;
    }
    // Reached when the box closed without a listed button: Cancel if offered, else No, else Ok, so
    // a Yes/No box closed this way answers No.
    return request.buttons.testFlag(Button::Cancel) ? Button::Cancel
           : request.buttons.testFlag(Button::No)   ? Button::No
                                                    : Button::Ok;
}

QString MessageBoxService::askSaveFileName(QWidget* parent, const SaveRequest& request)
{
    const PlainPointer pointer;
    return QFileDialog::getSaveFileName(parent, request.title, request.proposedPath, request.filter);
}

std::unique_ptr<WaitBox> MessageBoxService::openWaitBox(QWidget* parent, const QString& text,
                                                        std::function<void()> cancel)
{
    // show() returns at once; the dialog, parented to parent, lives until the returned box is
    // destroyed or the parent deletes it first.
    auto* dialog = new WaitDialog(parent, text, std::move(cancel));
    dialog->show();
    return std::make_unique<ShownWaitBox>(dialog);
}

} // namespace dlg
