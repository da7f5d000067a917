#pragma once

#include <QTableView>

// The pull's table, driven from the keyboard as a spreadsheet is: typing
// into a cell edits it, the arrows move, Insert adds a row, Delete removes
// the rows selected, Ctrl+C copies them and Ctrl+V pastes rows; Tab leaves
// the table. A file dropped on it is offered as a log to open.
class PullTable : public QTableView {
    Q_OBJECT
public:
    explicit PullTable(QWidget *parent = nullptr);

    // The rows the selection touches, in order.
    std::vector<int> SelectedRows() const;

    // Wide enough for every column's heading: narrower, the table scrolls
    // sideways rather than cut a heading short.
    QSize minimumSizeHint() const override;

signals:
    void AddRequested();
    void RemoveRequested();
    void PasteRequested();
    void FileDropped(const QString &path);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void CopySelectedRows() const;
};

// The first local file among the URLs dragged, or nothing.
QString DroppedFile(const class QMimeData *data);
