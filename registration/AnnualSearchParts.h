#pragma once

#include <QColor>
#include <QString>

class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// What the two searches of the yearly registration share.
namespace registration {

// Unbound pick-lists, nothing picked at first, with their hints: the 21 municipal schools,
// the 18 registration grades and one empty item, the four shifts.
QComboBox* schoolPick(QWidget* parent, const QString& name);
QComboBox* gradePick(QWidget* parent, const QString& name);
QComboBox* shiftPick(QWidget* parent, const QString& name);

// A coloured framed group whose grid holds pick-lists in a row, then its "Filtrar" button.
QGroupBox* filterGroup(QWidget* parent, const QString& name, const QString& caption, const QColor& colour,
                       QGridLayout** grid);
QPushButton* filterButton(QWidget* parent, const QString& name);

// NOME_ESCOLA = 'X'and NOME_SERIE ='Y'and NOME_TURNO ='Z': the pieces joined as they stand.
QString schoolGradeShiftFilter(const QString& school, const QString& grade, const QString& shift);

// The bar under the grid: "Limpar Filtro", "Sair", the name and school-name boxes under their
// captions, and the "Total Geral " box with its counter Label38.
struct BottomBar
{
    QWidget* widget = nullptr;
    QPushButton* btlimpafiltro = nullptr;
    QPushButton* btSair = nullptr;
    QLineEdit* edtbuscanome = nullptr;
    QLineEdit* edtmae = nullptr;
    QLabel* Label38 = nullptr;
};
BottomBar bottomBar(QWidget* parent);

} // namespace registration
