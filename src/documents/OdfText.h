#pragma once

// OpenDocument Text (.odt): the text of content.xml's paragraphs and headings, the
// notes' bodies kept apart to follow the body.

#include "documents/LineWriter.h"
#include "documents/MarkupParser.h"

#include <string>

namespace telsom::documents {

class OdfText final : public MarkupHandler {
  public:
    explicit OdfText(LineWriter& body) : body_(body) { notesWriter_.SetTarget(&notes_); }

    void Start(std::string_view uri, std::string_view name,
               std::span<const MarkupAttribute> attributes) override;
    void End(std::string_view uri, std::string_view name) override;
    void Text(std::string_view text) override;

    // After the last piece: the notes' lines, to append after the body's.
    const std::string& Notes() const { return notes_; }

  private:
    LineWriter& body_;
    LineWriter notesWriter_;
    std::string notes_;
    LineWriter* writer_ = &body_;
    int depth_ = 0;
    int skipFrom_ = 0;   // the depth of the element being left out; 0 for none
    int paragraphs_ = 0; // open text:p and text:h
};

} // namespace telsom::documents
