#pragma once

#include <QColor>
#include <QDate>
#include <QLabel>

#include <functional>

namespace dbw {
class DBEdit;
class DBGrid;
} // namespace dbw

// The age label lb_idade: the age in whole years of the birth date an editor shows ("7 Anos "),
// empty when there is none. A date the editor cannot read is the error of the handler that
// asked, which stops there.
class AgeLabel final : public QLabel
{
public:
    struct Look
    {
        QString designText; // shown until the first age
        int pixelSize;
        QColor colour;
    };

    // today: the day ages are counted to (the screen's clock).
    AgeLabel(const dbw::DBEdit* birthDate, std::function<QDate()> today, const Look& look, QWidget* parent);

    void showAge();
    // The age of the row that a click, or the Up or Down key, takes the grid to.
    void followGrid(dbw::DBGrid* grid);

private:
    const dbw::DBEdit* m_birthDate;
    std::function<QDate()> m_today;
};
