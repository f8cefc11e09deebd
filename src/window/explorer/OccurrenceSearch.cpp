#include "window/explorer/OccurrenceSearch.h"

#include "analysis/ReadCharacters.h"

#include "platform/system/FileSystem.h"
#include "platform/system/ScanProgress.h"

#include <algorithm>
#include <memory>
#include <span>
#include <utility>

namespace telsom {

namespace {

// Progress and the places found are posted once a block of 4 MiB: a few hundred
// posts for a large file. The first places go at once, so that rows show at once.
constexpr std::uint64_t kProgressBytes = 4u << 20;

class Search final : public CharacterSink, public ScanProgress {
  public:
    Search(std::size_t texts, std::u16string_view entry, HeldTexts& held, std::mutex& lock,
           const std::atomic<bool>& stop, const std::function<void(SearchBatch)>& post)
        : entry_(entry), held_(held), lock_(lock), stop_(stop), post_(post), texts_(texts),
          unread_(texts, false) {}

    void Begin(std::size_t k) override {
        k_ = k;
        reading_ = true;
        read_ = size_ = 0;
        {
            const std::lock_guard<std::mutex> appending(lock_);
            held_.BeginText();
        }
        batch_.firstPlaces.push_back(found_);
        finder_ = std::make_unique<OccurrenceFinder>(entry_, [this](const Occurrence& o) {
            batch_.places.push_back(o);
            ++found_;
        });
    }
    void Feed(std::u16string_view chars) override {
        {
            const std::lock_guard<std::mutex> appending(lock_);
            held_.Append(chars);
        }
        finder_->Feed(chars);
    }
    void Finish() override {
        reading_ = false;
        finder_->Finish();
    }
    // Not finished, as the scan leaves a failed read.
    void Failed(std::exception_ptr) override {
        reading_ = false;
        finder_.reset();
        unread_[k_] = true;
    }

    // The texts read, for the current one's own figures: the reading reports those of
    // all the texts together.
    void SetSources(std::span<TextSource* const> sources) { sources_ = sources; }

    bool Advance(std::uint64_t done, std::uint64_t total) override {
        if (stop_.load()) return false;
        allDone_ = done;
        allTotal_ = total;
        if (!reading_ || k_ >= sources_.size()) return true; // a text's end: its figures stand
        read_ = sources_[k_]->BytesRead();
        size_ = sources_[k_]->SizeHint();
        const bool due = allDone_ >= nextPost_;
        if (due) nextPost_ = allDone_ + kProgressBytes;
        if (due || (!posted_ && !batch_.places.empty())) {
            posted_ = posted_ || !batch_.places.empty();
            Post();
        }
        return true;
    }
    bool Proceed() override { return !stop_.load(); }

    // The last batch. failed: the text being read could not be read on (not by a
    // failed read of its source).
    void End(bool failed) {
        if (failed && k_ < unread_.size()) unread_[k_] = true;
        batch_.ended = true;
        batch_.unread = unread_;
        Post();
    }

  private:
    // The bar shows the bytes of all the texts; where their total is unknown (a pipe
    // among them), the share of the texts read.
    void Post() {
        if (allTotal_ > 0) {
            batch_.percent = static_cast<int>(100 * std::min(allDone_, allTotal_) / allTotal_);
        } else {
            const double part = size_ > 0 ? static_cast<double>(std::min(read_, size_)) / size_ : 0;
            batch_.percent =
                static_cast<int>(100 * (static_cast<double>(k_) + part) /
                                 static_cast<double>(std::max<std::size_t>(texts_, 1)));
        }
        batch_.size = size_;
        post_(std::exchange(batch_, {}));
    }

    std::u16string entry_;
    HeldTexts& held_;
    std::mutex& lock_;
    const std::atomic<bool>& stop_;
    const std::function<void(SearchBatch)>& post_;
    std::size_t texts_;
    std::span<TextSource* const> sources_;
    std::size_t k_ = 0;
    bool reading_ = false; // between a text's Begin and its end
    std::unique_ptr<OccurrenceFinder> finder_;
    std::size_t found_ = 0;
    SearchBatch batch_;
    bool posted_ = false;
    std::uint64_t read_ = 0, size_ = 0;        // bytes of the current text
    std::uint64_t allDone_ = 0, allTotal_ = 0; // of all the texts together
    std::uint64_t nextPost_ = kProgressBytes;
    std::vector<bool> unread_;
};

} // namespace

void SearchFiles(const std::vector<std::u16string>& files, OpenAs as, std::u16string_view entry,
                 HeldTexts& held, std::mutex& lock, const std::atomic<bool>& stop,
                 const std::function<void(SearchBatch)>& post) {
    Search search(files.size(), entry, held, lock, stop, post);
    bool failed = false;
    try {
        std::vector<std::unique_ptr<TextSource>> owned;
        std::vector<TextSource*> sources;
        for (const std::u16string& name : files) {
            owned.push_back(SourceForFile(RereadingFileSystem(), name, TextEncoding::Auto, as));
            sources.push_back(owned.back().get());
        }
        search.SetSources(sources);
        ReadCharacters(sources, search, &search);
    } catch (const ScanStopped&) {
        return;
    } catch (const std::exception&) {
        failed = true; // out of memory, say: what was found shows
    }
    search.End(failed);
}

} // namespace telsom
