#pragma once

#include <QPlainTextEdit>

namespace dbw {

class DataSource;
class FieldLink;

// A several-line editor bound to one text or memo field.
class DBMemo final : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit DBMemo(QWidget* parent = nullptr);
    void setDataSource(DataSource* source, const QString& fieldName);
    // Small letters a to z typed become capitals; anything else stays as typed.
    void setTypedCapitals(bool on) { m_typedCapitals = on; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void readField();
    void userChanged();

    FieldLink* m_link;
    bool m_reading = false;
    bool m_typedCapitals = false;
};

} // namespace dbw
