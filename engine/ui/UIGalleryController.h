#pragma once
// Behind the widget gallery scene: wires its buttons, toggles, fills, lists, pager, drag and
// drop and fading panel together by their paths, and writes what happens into its log line.
#include <deque>
#include <string>

#include "engine/core/Component.h"

namespace quill {

class RectTransform;
class PointerEventData;

class UIGalleryController : public Component {
public:
    /// Template of one entry of the scrolling grid, and how many to make.
    std::string gridItemTemplate = "UI/Gallery/GridItem";
    int gridItemCount = 24;
    /// The gallery's own lines, newest first.
    const std::deque<std::string>& log() const { return log_; }
    int clicks() const { return clicks_; }

    const char* TypeName() const override { return "UIGalleryController"; }
    void Deserialize(const ContentReader& r) override;

protected:
    void Start() override;

private:
    template <class T>
    T* Get(const char* path) const;
    void Note(const std::string& line);
    void SetFill(float amount);
    void WireDrag(const char* cardPath);
    void ShowPage(int page);

    std::deque<std::string> log_;
    int clicks_ = 0;
    float fill_ = 0.65f;
    int page_ = 0;
};

}  // namespace quill
