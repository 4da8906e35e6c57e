/*
 * Stands in for the dialog service in tests. show records each request and answers from a queue,
 * falling back to Ok when it is offered, else to the request's default button. Save boxes take
 * queued paths, and wait boxes count themselves while alive and may cancel at the first event loop
 * turn. DialogScript installs a ScriptedDialogs as the service while it lives and keeps a pointer
 * to it.
 */
#include "tests/support/ScriptedDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <QTimer>

namespace testing_support {

namespace {

// Up, active and running the event loop for a moment, then gone, the window under it active again.
void standInForTheBox(QWidget* parent)
{
    // Guarded in case the window under the box is destroyed while events run.
    const QPointer<QWidget> before = QApplication::activeWindow();
    QDialog box(parent);
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    QApplication::setActiveWindow(&box);
    QApplication::processEvents();
    box.hide();
    if (before)
        QApplication::setActiveWindow(before);
    QApplication::processEvents();
}

} // namespace

dlg::Button ScriptedDialogs::show(QWidget* parent, const dlg::Request& request)
{
    m_shown.push_back(request);
    if (m_boxesTakeTheFocus)
        standInForTheBox(parent);
    if (m_answers.empty())
        return request.buttons.testFlag(dlg::Button::Ok) ? dlg::Button::Ok : request.defaultButton;
    const dlg::Button answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

QString ScriptedDialogs::askSaveFileName(QWidget*, const dlg::SaveRequest& request)
{
    m_saveRequests.push_back(request);
    if (m_savePaths.empty())
        return {};
    const QString path = m_savePaths.front();
    m_savePaths.pop_front();
    return path;
}

namespace {
class ScriptedWaitBox final : public dlg::WaitBox
{
public:
    // m_up is the owner's counter, so the ScriptedDialogs must outlive every box it opened.
    ScriptedWaitBox(int& up, bool cancelAtOnce, std::function<void()> cancel) : m_up(up)
    {
        ++m_up;
        if (cancelAtOnce) {
            // as a click would: once the event loop turns, while the box is up
            m_click.setSingleShot(true);
            QObject::connect(&m_click, &QTimer::timeout, std::move(cancel));
            // The timer belongs to the box: if the box is destroyed before the loop turns, cancel
            // is never called.
            m_click.start(0);
        }
    }
    ~ScriptedWaitBox() override { --m_up; }

private:
    int& m_up;
    QTimer m_click;
};
} // namespace

std::unique_ptr<dlg::WaitBox> ScriptedDialogs::openWaitBox(QWidget*, const QString& text,
                                                           std::function<void()> cancel)
{
    m_waitBoxes << text;
    return std::make_unique<ScriptedWaitBox>(m_waitBoxesUp, m_cancelWaitBoxes, std::move(cancel));
}

QStringList ScriptedDialogs::texts() const
{
    QStringList out;
    for (const dlg::Request& r : m_shown)
        out << r.text;
    return out;
}

DialogScript::DialogScript()
{
    auto dialogs = std::make_unique<ScriptedDialogs>();
    // The pointer is taken before ownership moves to the service.
    m_dialogs = dialogs.get();
    dlg::setDialogService(std::move(dialogs));
}

DialogScript::~DialogScript()
{
    dlg::setDialogService(nullptr);
}

} // namespace testing_support
