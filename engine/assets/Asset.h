#pragma once
// A data asset: a plain object read from a content file, shared as a read-only template.
#include <string>

namespace quill {

class ContentReader;

class Asset {
public:
    virtual ~Asset() = default;
    std::string name;  // file name without extension, or the "name" field
    std::string path;  // resource path it was loaded from
    virtual const char* TypeName() const = 0;
    /// Reads its fields; false rejects the asset (the reader has said why).
    virtual bool Deserialize(const ContentReader& r) = 0;
};

}  // namespace quill
