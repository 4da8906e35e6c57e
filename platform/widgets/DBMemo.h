#pragma once

#include <QPlainTextEdit>

namespace dbw {

class DataSource;
class FieldLink;

// A several-line editor bound to one text or memo field. Bound to a text field it takes no more
// characters than the field's size, typed, pasted or composed.
class DBMemo final : public QPlainTextEdit
{
    Q_OBJECT

public:
    // Which small letters become capitals as they are typed.
    enum class Capitals {
        AsTyped,
        AToZ,       // a to z only; accented letters stay as typed
        EveryLetter // every small letter, accented ones included, typed, composed or pasted
    };

    explicit DBMemo(QWidget* parent = nullptr);
    void setDataSource(DataSource* source, const QString& fieldName);
    void setTypedCapitals(Capitals capitals) { m_capitals = capitals; }
    int maxLength() const { return m_maxLength; } // 0: no limit

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void readField();
    void userChanged();
    QString capitalsOf(const QString& typed) const;
    // What of an insertion fits in the room the field leaves, the selection it replaces counted.
    QString fitting(const QString& inserted) const;

    FieldLink* m_link;
    bool m_reading = false;
    Capitals m_capitals = Capitals::AsTyped;
    int m_maxLength = 0;
};

} // namespace dbw
