#include "window/LongWork.h"

#include "platform/memory/ReleaseMemory.h"

#include "platform/text/ReadAmount.h"
#include "window/AppTitle.h"

#include <QEventLoop>
#include <QLocale>
#include <QProgressBar>
#include <QProgressDialog>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>

namespace telsom {

// What the work and the window share. The work writes the figures and, before
// `ended`, its outcome; the window reads them.
struct LongWork::Shared final : ScanProgress {
    std::atomic<std::uint64_t> done{0};
    std::atomic<std::uint64_t> total{0};
    std::atomic<bool> stop{false};
    std::atomic<bool> ended{false};
    bool stopped = false;
    std::exception_ptr error;
    std::mutex mutex;
    QObject* waiter = nullptr; // told when the work ends; under mutex

    bool Advance(std::uint64_t bytes, std::uint64_t size) override {
        done.store(bytes, std::memory_order_relaxed);
        total.store(size, std::memory_order_relaxed);
        return !stop.load(std::memory_order_relaxed);
    }
    bool Proceed() override { return !stop.load(std::memory_order_relaxed); }
};

namespace {

// The dialog's bar moves in tenths of a percent; it shows the whole percent.
constexpr int kBarSteps = 1000;
// How often the dialog shows the new figures.
constexpr int kRefreshMs = 100;

struct Dialog {
    std::unique_ptr<QProgressDialog> box;
    QProgressBar* bar = nullptr;
    QString label;
};

Dialog MakeDialog(QWidget* parent, const QString& label) {
    Dialog d;
    d.box = std::make_unique<QProgressDialog>(parent);
    d.box->setObjectName(QStringLiteral("ProgressDialog"));
    d.box->setWindowTitle(AppTitle());
    d.box->setWindowModality(Qt::ApplicationModal);
    // The bar is set directly: QProgressDialog::setValue would run the event loop
    // from inside the timer that sets it.
    d.bar = new QProgressBar;
    d.box->setBar(d.bar);
    d.box->setAutoClose(false);
    d.box->setAutoReset(false);
    d.box->setMinimumDuration(0);
    d.box->setCancelButtonText(QStringLiteral("Annuleren"));
    d.box->setLabelText(label);
    d.box->setMinimumWidth(320);
    d.label = label;
    return d;
}

void ShowFigures(Dialog& d, std::uint64_t done, std::uint64_t total) {
    if (total == 0) {
        // A pipe: a busy bar, and how much came so far.
        d.bar->setRange(0, 0);
        if (done > 0) {
            const ReadAmount amount = ReadAmountOf(done);
            d.box->setLabelText(d.label + QLatin1Char('\n') +
                                QLocale(QLocale::Dutch).toString(amount.value, 'f', 1) +
                                (amount.unit == ReadAmount::Unit::Kilobytes
                                     ? QStringLiteral(" kB gelezen")
                                     : QStringLiteral(" MB gelezen")));
        }
        return;
    }
    d.bar->setRange(0, kBarSteps);
    done = std::min(done, total); // a file that grows while it is read
    d.bar->setValue(static_cast<int>(done * kBarSteps / total));
}

} // namespace

LongWork::Result LongWork::Run(const QString& label, Work work) {
    Reap();
    auto shared = std::make_shared<Shared>();
    QEventLoop loop;
    {
        const std::lock_guard lock(shared->mutex);
        shared->waiter = &loop;
    }
    std::thread thread([shared, work = std::move(work)]() mutable {
        try {
            work(*shared);
        } catch (const ScanStopped&) {
            shared->stopped = true;
        } catch (...) {
            shared->error = std::current_exception();
        }
        // Work that was stopped, or that ran out of memory, holds the last hold on its
        // analysis: the memory goes back to the system here, not at the next command.
        work = nullptr;
        if (shared->stop.load(std::memory_order_relaxed) || shared->stopped || shared->error)
            ReleaseFreeMemory();
        const std::lock_guard lock(shared->mutex);
        shared->ended.store(true, std::memory_order_release);
        if (shared->waiter) QMetaObject::invokeMethod(shared->waiter, "quit", Qt::QueuedConnection);
    });

    loop_ = &loop;
    stopAsked_ = false;
    bool due = false;
    bool cancelled = false;
    QTimer dueTimer;
    dueTimer.setSingleShot(true);
    QObject::connect(&dueTimer, &QTimer::timeout, &loop, [&] {
        due = true;
        loop.quit();
    });
    dueTimer.start(kDialogAfterMs);
    Dialog dialog;
    QTimer refresh;
    QObject::connect(&refresh, &QTimer::timeout, &loop, [&] {
        ShowFigures(dialog, shared->done.load(std::memory_order_relaxed),
                    shared->total.load(std::memory_order_relaxed));
    });
    auto cancel = [&] {
        cancelled = true;
        loop.quit();
    };

    while (!shared->ended.load(std::memory_order_acquire) && !cancelled && !stopAsked_) {
        if (due && !dialog.box) {
            dialog = MakeDialog(window_, label);
            // "Annuleren" and closing the dialog cancel it; Escape rejects it.
            QObject::connect(dialog.box.get(), &QProgressDialog::canceled, &loop, cancel);
            QObject::connect(dialog.box.get(), &QDialog::rejected, &loop, cancel);
            ShowFigures(dialog, shared->done.load(std::memory_order_relaxed),
                        shared->total.load(std::memory_order_relaxed));
            dialog.box->show();
            refresh.start(kRefreshMs);
        }
        // Until the dialog shows, input waits as it did while the window's own thread
        // worked; the window still paints. The dialog then blocks the window's input.
        // Nonzero: the application is quitting (the window was closed).
        if (loop.exec(dialog.box ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents) != 0)
            break;
    }

    loop_ = nullptr;
    {
        const std::lock_guard lock(shared->mutex);
        shared->waiter = nullptr;
    }
    const bool finished =
        shared->ended.load(std::memory_order_acquire) && !cancelled && !stopAsked_;
    refresh.stop();
    dialog.box.reset();

    if (finished) {
        thread.join();
        if (shared->stopped) return {End::Stopped, nullptr};
        if (shared->error) return {End::Failed, shared->error};
        return {End::Done, nullptr};
    }
    // Stopped: the work ends at its next block, or once a read that waits returns.
    // Nothing waits for it: its result is dropped.
    shared->stop.store(true, std::memory_order_relaxed);
    left_.push_back({std::move(thread), std::move(shared)});
    return {End::Stopped, nullptr};
}

void LongWork::Stop() {
    if (!loop_) return;
    stopAsked_ = true;
    loop_->quit();
}

void LongWork::Reap() {
    std::erase_if(left_, [](Left& l) {
        if (!l.shared->ended.load(std::memory_order_acquire)) return false;
        l.thread.join();
        return true;
    });
}

LongWork::~LongWork() {
    using namespace std::chrono_literals;
    for (Left& l : left_) {
        // A read stops at its next block; one that waits for a silent pipe may never
        // return, and is left to end with the process.
        for (int i = 0; i < 100 && !l.shared->ended.load(std::memory_order_acquire); ++i)
            std::this_thread::sleep_for(10ms);
        if (l.shared->ended.load(std::memory_order_acquire))
            l.thread.join();
        else
            l.thread.detach();
    }
}

} // namespace telsom
