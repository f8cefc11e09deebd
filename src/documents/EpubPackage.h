#pragma once

// EPUB: the member names of the spine's documents, in reading order.

#include <string>
#include <string_view>
#include <vector>

namespace telsom::documents {

class ZipArchive;

// Reads META-INF/container.xml for the package document, and its manifest and
// spine. The spine's XHTML and HTML documents, all of them (linear or not), in the
// spine's order. Throws DocumentError: DamagedArchive when a part is missing,
// MalformedXml when one is not well-formed.
std::vector<std::string> ReadSpine(const ZipArchive& archive);

// A manifest href (percent-encoded, relative to the package document at `base`)
// as a member name: "OEBPS/content.opf" and "text/ch%201.xhtml#x" give
// "OEBPS/text/ch 1.xhtml"; ".." steps up, never above the archive's root.
std::string ResolveHref(std::string_view base, std::string_view href);

} // namespace telsom::documents
