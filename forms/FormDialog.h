#pragma once

#include <QDialog>

class QCloseEvent;
class QShowEvent;

// A screen shown modally, with the two events every screen handles: FormShow when it is
// shown, and the close guard FormClose. It is left through its own exit command ("Sair"),
// which calls leave(); the system's close command is ignored unless the screen allows it,
// and Esc does nothing.
class FormDialog : public QDialog
{
    Q_OBJECT

public:
    using QDialog::QDialog;

    // The exit command; returns whether the window closed.
    bool leave();
    // Shown, it opens wholly on the screen, frame included, and tied to the window it opens over.
    void setVisible(bool visible) override;

protected:
    // Runs each time the window is shown by the program; an error goes to the error report.
    virtual void FormShow() {}
    // The close guard: clearing canClose keeps the window open, and so does an error.
    virtual void FormClose(bool& canClose) { Q_UNUSED(canClose) }
    // Whether the title-bar close (and Alt+F4) may close the window, through the guard.
    void setSystemCloseAllowed(bool allowed) { m_systemCloseAllowed = allowed; }

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override {}

private:
    bool m_systemCloseAllowed = false;
};
