#pragma once

namespace dlg {

// The pointer shows that the program is working, from construction until done() or the end of
// the scope; for work on the user-interface thread that the user can feel (a list laid out, a
// file written). End it before a box is shown.
class BusyCursor final
{
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

    void done();

private:
    bool m_on = true;
};

} // namespace dlg
