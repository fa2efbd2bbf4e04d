// While a read is about to replace a page's values, the page takes no input:
// an edit typed there would be overwritten a moment later without a word.
// The page and its widgets keep their enabled states, which tell the read
// and write stages what is in use; a veil over the page says why it is
// locked, and the input meant for its widgets is dropped.
#pragma once

#include <QObject>
#include <vector>

class QWidget;

// Whether the read job, at `stage`, has still to read the block of stages
// that starts at `readBlockStart` (100 the main board, 200 the gas board and
// its Alphasense sensors, 300 pump A, 400 pump B, 500 pumps C and D). The
// connection's stages that add the pages lead straight into the read.
bool ReadWillReplace(int stage, int readBlockStart);

class ReadGuard : public QObject
{
    Q_OBJECT

public:
    ReadGuard();
    ~ReadGuard() override;

    // `page` is a tab page laid out by a grid whose first cell holds its
    // contents; the veil covers that cell.
    void Guard(QWidget *page, QWidget *contents, int readBlockStart);
    // Called once per tick, after the sequencer's step.
    void Follow(int stage);
    // A read stopped at `stage` without closing the link: the pages it had
    // not read yet stay locked until a read reaches its end, or the link
    // closes.
    void KeepUnreadLocked(int stage);

    bool Locked(const QWidget *page) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Entry
    {
        QWidget *page;
        QWidget *contents;
        QWidget *veil;
        int readBlockStart;
        bool locked;
    };
    std::vector<Entry> entries;
    bool anyLocked = false;
    // The stage a cancelled read stopped at; 0 for none.
    int stoppedReadStage = 0;
};
