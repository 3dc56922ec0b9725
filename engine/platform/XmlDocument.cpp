/*
 * Wraps pugixml so that callers see only opaque node pointers and standard strings. Loading reads
 * the whole text, parses it and turns a parse offset into a line and column; saving builds the
 * text and hands it to the atomic file write. Path queries from nodes and documents meet in the
 * same two static helpers, which compile and run the path under one error handler. The document
 * owns the tree, and node handles merely point into it.
 */
#include "engine/platform/XmlDocument.h"

#include <pugixml.hpp>

#include <sstream>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

namespace quill {

namespace {
// N and P convert between the stored pointer and a pugixml handle; a null handle becomes nullptr,
// which is what IsValid tests.
pugi::xml_node N(void* p) {
    return pugi::xml_node(static_cast<pugi::xml_node_struct*>(p));
}
void* P(pugi::xml_node n) {
    return n ? n.internal_object() : nullptr;
}

// Keep everything a hand-edited file may hold (comments, declaration), so a save changes only what we set.
constexpr unsigned kParse = pugi::parse_full;

// Line and column of byte `offset` in `text`, both from 1.
std::pair<int, int> Position(const std::string& text, ptrdiff_t offset) {
    int line = 1, col = 1;
    for (ptrdiff_t i = 0; i < offset && i < static_cast<ptrdiff_t>(text.size()); ++i) {
        if (text[static_cast<size_t>(i)] == '\n') {
            ++line;
            col = 1;
        } else {
            ++col;
        }
    }
    return {line, col};
}

// A bad path is a programming slip, not a content problem: say so and select nothing.
template <class F>
void WithQuery(const std::string& path, F&& f) {
    // The callback runs inside the try as well: a path such as "count(Item)" compiles but yields a
    // number, so pugixml throws only when nodes are selected from it.
    try {
        pugi::xpath_query q(path.c_str());
        if (!q) {
            Log::Warning("XmlDocument: path \"" + path + "\" is not valid: " + q.result().description());
            return;
        }
        f(q);
    } catch (const pugi::xpath_exception& e) {
        Log::Warning("XmlDocument: path \"" + path + "\" is not valid: " + e.what());
    }
}
}  // namespace

struct XmlDocument::Impl {
    pugi::xml_document doc;
    // Mutable because SaveFile is const yet records its failure here.
    mutable std::string error;
};

// XmlNode ---------------------------------------------------------------------------------

bool XmlNode::IsElement() const {
    return node_ && N(node_).type() == pugi::node_element;
}

std::string XmlNode::Name() const {
    if (!node_) return {};
    pugi::xml_node n = N(node_);
    switch (n.type()) {
        case pugi::node_pcdata:
            return "#text";
        case pugi::node_cdata:
            return "#cdata-section";
        case pugi::node_comment:
            return "#comment";
        case pugi::node_doctype:
            return "#doctype";
        case pugi::node_document:
            return "#document";
        default:
            // Elements land here, and so do the declaration and processing instructions that
            // kParse keeps: "<?xml ...?>" is named "xml".
            return n.name();
    }
}

std::string XmlNode::Text() const {
    if (!node_) return {};
    pugi::xml_node n = N(node_);
    // Only the first text or CDATA child counts: "<a>x<b/>y</a>" gives "x".
    if (n.type() == pugi::node_element) return n.text().get();
    return n.value();
}

void XmlNode::SetText(const std::string& text) {
    if (!node_) return;
    pugi::xml_node n = N(node_);
    // On an element this replaces the first text child, or adds one when there is none; other
    // children stay. Setting "z" on "<a>x<b/>y</a>" gives "<a>z<b/>y</a>".
    if (n.type() == pugi::node_element)
        n.text().set(text.c_str());
    else
        n.set_value(text.c_str());
}

bool XmlNode::HasAttribute(const std::string& name) const {
    return node_ && N(node_).attribute(name.c_str());
}

std::string XmlNode::GetAttribute(const std::string& name, const std::string& def) const {
    if (!node_) return def;
    pugi::xml_attribute a = N(node_).attribute(name.c_str());
    // The default is for a missing attribute only; one that is present but empty returns "".
    return a ? std::string(a.value()) : def;
}

void XmlNode::SetAttribute(const std::string& name, const std::string& value) {
    // Also covers an invalid handle, since IsElement is false for it.
    if (!IsElement()) return;
    pugi::xml_node n = N(node_);
    pugi::xml_attribute a = n.attribute(name.c_str());
    if (!a) a = n.append_attribute(name.c_str());
    a.set_value(value.c_str());
}

bool XmlNode::RemoveAttribute(const std::string& name) {
    return node_ && N(node_).remove_attribute(name.c_str());
}

std::vector<std::pair<std::string, std::string>> XmlNode::Attributes() const {
    std::vector<std::pair<std::string, std::string>> out;
    if (!node_) return out;
    for (pugi::xml_attribute a : N(node_).attributes()) out.emplace_back(a.name(), a.value());
    return out;
}

XmlNode XmlNode::Parent() const {
    if (!node_) return {};
    pugi::xml_node p = N(node_).parent();
    // The document node is reported as no parent, so a walk upwards ends at the top-level element.
    return p.type() == pugi::node_document ? XmlNode{} : XmlNode(P(p));
}

XmlNode XmlNode::Child(const std::string& name) const {
    if (!node_) return {};
    for (pugi::xml_node c : N(node_).children())
        if (c.type() == pugi::node_element && (name.empty() || name == c.name())) return XmlNode(P(c));
    return {};
}

std::vector<XmlNode> XmlNode::Children() const {
    std::vector<XmlNode> out;
    if (!node_) return out;
    for (pugi::xml_node c : N(node_).children())
        if (c.type() == pugi::node_element) out.push_back(XmlNode(P(c)));
    return out;
}

std::vector<XmlNode> XmlNode::ChildNodes() const {
    std::vector<XmlNode> out;
    if (!node_) return out;
    for (pugi::xml_node c : N(node_).children()) out.push_back(XmlNode(P(c)));
    return out;
}

XmlNode XmlNode::AppendChild(const std::string& name) {
    if (!node_) return {};
    // The handle is invalid when this node cannot hold children, as with a text or comment node.
    return XmlNode(P(N(node_).append_child(name.c_str())));
}

bool XmlNode::RemoveChild(const XmlNode& child) {
    // Only a direct child is accepted. Once removed, handles to it and to its descendants must not
    // be used again, because pugixml frees those nodes.
    if (!node_ || !child.node_ || N(child.node_).parent() != N(node_)) return false;
    return N(node_).remove_child(N(child.node_));
}

XmlNode XmlNode::SelectSingleNode(const std::string& path) const {
    return node_ ? SelectOneFrom(node_, path) : XmlNode{};
}

std::vector<XmlNode> XmlNode::SelectNodes(const std::string& path) const {
    return node_ ? SelectAllFrom(node_, path) : std::vector<XmlNode>{};
}

XmlNode XmlNode::SelectOneFrom(void* from, const std::string& path) {
    XmlNode out;
    WithQuery(path, [&](const pugi::xpath_query& q) {
        pugi::xpath_node hit = N(from).select_node(q);
        // A path that ends in an attribute, such as "Item/@id", hits no node and leaves `out`
        // invalid.
        if (hit.node()) out = XmlNode(P(hit.node()));
    });
    return out;
}

std::vector<XmlNode> XmlNode::SelectAllFrom(void* from, const std::string& path) {
    std::vector<XmlNode> out;
    WithQuery(path, [&](const pugi::xpath_query& q) {
        for (const pugi::xpath_node& hit : N(from).select_nodes(q))
            if (hit.node()) out.push_back(XmlNode(P(hit.node())));
    });
    return out;
}

// XmlDocument ------------------------------------------------------------------------------

XmlDocument::XmlDocument() : impl_(std::make_unique<Impl>()) {}
// These are defined here because unique_ptr needs the complete Impl to destroy it.
XmlDocument::~XmlDocument() = default;
// A moved-from document has no Impl, so it may only be destroyed or assigned to.
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;

const std::string& XmlDocument::LastError() const {
    return impl_->error;
}

// Parsing replaces the old tree, so handles taken before the call are dead even when it succeeds.
// `shownName` is used only in the error message.
bool XmlDocument::LoadString(const std::string& text, const std::string& shownName) {
    impl_->error.clear();
    pugi::xml_parse_result res =
        impl_->doc.load_buffer(text.data(), text.size(), kParse, pugi::encoding_auto);
    if (res) return true;
    auto [line, col] = Position(text, res.offset);
    impl_->error = shownName + ": line " + std::to_string(line) + ", column " + std::to_string(col) +
                   ": not well-formed XML (" + res.description() + ")";
    // pugixml keeps what it parsed before the error; the reset drops that partial tree.
    impl_->doc.reset();
    return false;
}

bool XmlDocument::LoadFile(const std::string& path) {
    std::string text;
    if (!Files::ReadAllText(path, text)) {
        impl_->doc.reset();
        impl_->error = path + ": cannot be read (missing or not readable)";
        return false;
    }
    // Parsing from the text rather than straight from the file keeps the bytes at hand for working
    // out the error position.
    return LoadString(text, path);
}

std::string XmlDocument::ToString() const {
    std::ostringstream out;
    // Whitespace-only text is not kept by the parser, so the indentation is made anew. A
    // declaration is added when the document has none.
    impl_->doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

bool XmlDocument::SaveFile(const std::string& path) const {
    if (!Files::WriteAllTextAtomic(path, ToString())) {
        impl_->error = path + ": cannot be written";
        return false;
    }
    impl_->error.clear();
    return true;
}

XmlNode XmlDocument::DocumentElement() const {
    // Invalid when the document is empty.
    return XmlNode(P(impl_->doc.document_element()));
}

XmlNode XmlDocument::AppendChild(const std::string& name) {
    return XmlNode(P(impl_->doc.append_child(name.c_str())));
}

XmlNode XmlDocument::SelectSingleNode(const std::string& path) const {
    // The search starts at the document node, so a relative path begins with the top-level
    // element's name; from an XmlNode it begins below that node.
    return XmlNode::SelectOneFrom(impl_->doc.internal_object(), path);
}

std::vector<XmlNode> XmlDocument::SelectNodes(const std::string& path) const {
    return XmlNode::SelectAllFrom(impl_->doc.internal_object(), path);
}

// Ends the life of every handle into this document.
void XmlDocument::Clear() {
    impl_->doc.reset();
    impl_->error.clear();
}

}  // namespace quill
