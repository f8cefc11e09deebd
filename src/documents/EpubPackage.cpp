#include "documents/EpubPackage.h"

#include "documents/DocumentError.h"
#include "documents/MarkupParser.h"
#include "documents/ZipArchive.h"

#include <unordered_map>

namespace telsom::documents {
namespace {

// The container and the package document list files: a few KiB; 16 MiB at most.
constexpr std::uint64_t kMaxPackageBytes = 16 << 20;

class Container final : public MarkupHandler {
  public:
    std::string rootFile;

    void Start(std::string_view, std::string_view name,
               std::span<const MarkupAttribute> attributes) override {
        if (name == "rootfile" && rootFile.empty())
            rootFile = FindAttribute(attributes, "full-path");
    }
    void End(std::string_view, std::string_view) override {}
    void Text(std::string_view) override {}
};

class Package final : public MarkupHandler {
  public:
    struct Item {
        std::string href;
        bool html = false;
    };
    std::unordered_map<std::string, Item> manifest;
    std::vector<std::string> spine; // idrefs

    void Start(std::string_view, std::string_view name,
               std::span<const MarkupAttribute> attributes) override {
        if (name == "item") {
            const std::string_view type = FindAttribute(attributes, "media-type");
            manifest.emplace(std::string(FindAttribute(attributes, "id")),
                             Item{std::string(FindAttribute(attributes, "href")),
                                  type == "application/xhtml+xml" || type == "text/html"});
        } else if (name == "itemref") {
            spine.emplace_back(FindAttribute(attributes, "idref"));
        }
    }
    void End(std::string_view, std::string_view) override {}
    void Text(std::string_view) override {}
};

[[noreturn]] void ThrowDamaged(const std::string& what) {
    throw DocumentError(DocumentErrorKind::DamagedArchive, "Damaged archive: " + what);
}

void Parse(const ZipArchive& archive, const std::string& name, MarkupHandler& handler) {
    const auto index = archive.Find(name);
    if (!index) ThrowDamaged("the EPUB has no \"" + name + "\"");
    MarkupParser parser(MarkupParser::Syntax::Xml, handler, name);
    parser.Feed(archive.ReadMember(*index, kMaxPackageBytes));
    parser.Finish();
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

std::string ResolveHref(std::string_view base, std::string_view href) {
    href = href.substr(0, href.find('#'));
    std::string decoded;
    for (std::size_t i = 0; i < href.size(); ++i) {
        if (href[i] == '%' && i + 2 < href.size() && HexValue(href[i + 1]) >= 0 &&
            HexValue(href[i + 2]) >= 0) {
            decoded += static_cast<char>(HexValue(href[i + 1]) * 16 + HexValue(href[i + 2]));
            i += 2;
        } else {
            decoded += href[i];
        }
    }
    std::vector<std::string> parts;
    auto add = [&parts](std::string_view path) {
        while (!path.empty()) {
            const std::size_t slash = path.find('/');
            const std::string_view part = path.substr(0, slash);
            if (part == "..") {
                if (!parts.empty()) parts.pop_back();
            } else if (!part.empty() && part != ".") {
                parts.emplace_back(part);
            }
            if (slash == std::string_view::npos) break;
            path.remove_prefix(slash + 1);
        }
    };
    if (!decoded.starts_with('/')) {
        const std::size_t slash = base.rfind('/');
        if (slash != std::string_view::npos) add(base.substr(0, slash));
    }
    add(decoded);
    std::string out;
    for (const std::string& part : parts) {
        if (!out.empty()) out += '/';
        out += part;
    }
    return out;
}

std::vector<std::string> ReadSpine(const ZipArchive& archive) {
    Container container;
    Parse(archive, "META-INF/container.xml", container);
    if (container.rootFile.empty())
        ThrowDamaged("META-INF/container.xml names no package document");
    Package package;
    Parse(archive, container.rootFile, package);
    std::vector<std::string> documents;
    for (const std::string& id : package.spine) {
        const auto item = package.manifest.find(id);
        if (item == package.manifest.end())
            ThrowDamaged("the spine names \"" + id + "\", which the manifest lacks");
        if (item->second.html)
            documents.push_back(ResolveHref(container.rootFile, item->second.href));
    }
    return documents;
}

} // namespace telsom::documents
