#pragma once

#include "platform/system/ScanProgress.h"

#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

class QEventLoop;
class QWidget;

namespace telsom {

// Runs the window's long work (a scan, a paste analysis) on a thread of its own, so
// that the window keeps painting. Work that ends within kDialogAfterMs looks as it
// did on the window's thread: nothing shows, and input made meanwhile is handled
// afterwards. Longer work shows a modal progress dialog, "Telsom Info", with the
// share of the input done (a busy bar where its size is unknown) and "Annuleren",
// which stops the work.
//
// The work must touch nothing the window reads: it runs on a Letter of its own.
class LongWork final {
  public:
    // Half a second: the first report of a slow scan comes sooner, and a dialog shown
    // for less than that would only flicker.
    static constexpr int kDialogAfterMs = 500;

    enum class End { Done, Failed, Stopped };
    struct Result {
        End end;
        std::exception_ptr error; // Failed: what the work threw
    };
    using Work = std::function<void(ScanProgress&)>;

    explicit LongWork(QWidget* window) : window_(window) {}
    // Work that was stopped but has not ended yet (a read that waits for a pipe) is
    // given a moment to end, then left to end alone.
    ~LongWork();
    LongWork(const LongWork&) = delete;
    LongWork& operator=(const LongWork&) = delete;

    // Runs work and returns once it has ended or was stopped: by "Annuleren", Escape
    // or closing the dialog, or by Stop. label: the dialog's text.
    Result Run(const QString& label, Work work);
    bool Busy() const { return loop_ != nullptr; }
    // Stops the running work, if any (the window is being closed).
    void Stop();

  private:
    struct Shared;
    struct Left {
        std::thread thread;
        std::shared_ptr<Shared> shared;
    };
    // Joins the stopped work that has ended since.
    void Reap();

    QWidget* window_;
    QEventLoop* loop_ = nullptr; // while Run waits
    bool stopAsked_ = false;
    std::vector<Left> left_;
};

} // namespace telsom
