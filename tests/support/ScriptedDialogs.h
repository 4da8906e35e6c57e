#pragma once

#include "platform/dialogs/DialogService.h"

#include <QStringList>

#include <chrono>
#include <deque>
#include <vector>

namespace testing_support {

// Answers boxes from a queue (OK when it runs dry) and records every box shown.
class ScriptedDialogs final : public dlg::DialogService
{
public:
    dlg::Button show(QWidget* parent, const dlg::Request& request) override;
    // Save-file boxes take the paths given, in order; with none left the user gives up.
    QString askSaveFileName(QWidget* parent, const dlg::SaveRequest& request) override;

    // Wait boxes appear after the delay (a second, as the real ones); each one opened is given
    // up as soon as it shows when told so.
    std::chrono::milliseconds waitBoxDelay() const override { return m_waitBoxDelay; }
    std::unique_ptr<dlg::WaitBox> openWaitBox(QWidget* parent, const QString& text,
                                              std::function<void()> cancel) override;
    void setWaitBoxDelay(std::chrono::milliseconds delay) { m_waitBoxDelay = delay; }
    void cancelWaitBoxes(bool cancel) { m_cancelWaitBoxes = cancel; }
    // The texts of the wait boxes opened, and how many are up now.
    const QStringList& waitBoxes() const { return m_waitBoxes; }
    int waitBoxesUp() const { return m_waitBoxesUp; }

    // Each box then stands up as a real window for a moment and takes the activation, as a
    // real box does: the window under it loses the focus and gets it back afterwards.
    void boxesTakeTheFocus(bool take) { m_boxesTakeTheFocus = take; }

    void answer(dlg::Button button) { m_answers.push_back(button); }
    void answerSavePath(const QString& path) { m_savePaths.push_back(path); }
    const std::vector<dlg::SaveRequest>& saveRequests() const { return m_saveRequests; }
    const std::vector<dlg::Request>& shown() const { return m_shown; }
    QStringList texts() const;
    void clear() { m_shown.clear(); }

private:
    std::deque<dlg::Button> m_answers;
    std::vector<dlg::Request> m_shown;
    std::deque<QString> m_savePaths;
    std::vector<dlg::SaveRequest> m_saveRequests;
    std::chrono::milliseconds m_waitBoxDelay = std::chrono::seconds(1);
    bool m_cancelWaitBoxes = false;
    bool m_boxesTakeTheFocus = false;
    QStringList m_waitBoxes;
    int m_waitBoxesUp = 0;
};

// Installs a ScriptedDialogs for the lifetime of the object.
class DialogScript final
{
public:
    DialogScript();
    ~DialogScript();
    ScriptedDialogs& operator*() { return *m_dialogs; }
    ScriptedDialogs* operator->() { return m_dialogs; }

private:
    ScriptedDialogs* m_dialogs;
};

} // namespace testing_support
