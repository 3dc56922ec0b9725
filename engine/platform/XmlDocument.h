#pragma once
// An XML document: load from a file or a text, select elements by path ("Root/Progress",
// evaluated as an XPath location path), read and change attributes and text, add and remove
// children, save. Nodes are light handles into their document and live as long as it does.
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace quill {

class XmlNode {
public:
    XmlNode() = default;
    bool IsValid() const { return node_ != nullptr; }
    explicit operator bool() const { return IsValid(); }
    bool operator==(const XmlNode& o) const { return node_ == o.node_; }

    bool IsElement() const;
    /// Element name; "#text", "#cdata-section", "#comment" and the like for other nodes.
    std::string Name() const;
    /// The element's text (its first text child), "" when it has none.
    std::string Text() const;
    void SetText(const std::string& text);

    bool HasAttribute(const std::string& name) const;
    std::string GetAttribute(const std::string& name, const std::string& def = {}) const;
    /// Changes the value in place, or appends the attribute after the others when it is new.
    void SetAttribute(const std::string& name, const std::string& value);
    bool RemoveAttribute(const std::string& name);
    /// Name and value of every attribute, in document order.
    std::vector<std::pair<std::string, std::string>> Attributes() const;

    XmlNode Parent() const;
    /// First child element with this name (any element when `name` is empty).
    XmlNode Child(const std::string& name = {}) const;
    /// Child elements in document order.
    std::vector<XmlNode> Children() const;
    /// Every child node (elements, text, comments, ...) in document order.
    std::vector<XmlNode> ChildNodes() const;
    XmlNode AppendChild(const std::string& name);
    bool RemoveChild(const XmlNode& child);

    /// Path evaluated from this node; an invalid path selects nothing (and logs why).
    XmlNode SelectSingleNode(const std::string& path) const;
    std::vector<XmlNode> SelectNodes(const std::string& path) const;

private:
    friend class XmlDocument;
    explicit XmlNode(void* node) : node_(node) {}
    static XmlNode SelectOneFrom(void* from, const std::string& path);
    static std::vector<XmlNode> SelectAllFrom(void* from, const std::string& path);
    void* node_ = nullptr;
};

class XmlDocument {
public:
    XmlDocument();
    ~XmlDocument();
    XmlDocument(XmlDocument&&) noexcept;
    XmlDocument& operator=(XmlDocument&&) noexcept;
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    /// False, with LastError naming the file, line and column and what is wrong, when the
    /// file is missing or not well-formed; the document is then empty.
    bool LoadFile(const std::string& path);
    bool LoadString(const std::string& text, const std::string& shownName = "(text)");
    const std::string& LastError() const;

    /// Writes the whole document (UTF-8, two-space indents) through an atomic replace.
    bool SaveFile(const std::string& path) const;
    std::string ToString() const;

    XmlNode DocumentElement() const;
    /// Adds a top-level element (the document element of an empty document).
    XmlNode AppendChild(const std::string& name);
    XmlNode SelectSingleNode(const std::string& path) const;
    std::vector<XmlNode> SelectNodes(const std::string& path) const;
    void Clear();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace quill
