#pragma once
// A yes/no question over everything ("退出游戏？"), built in code so that it works in any scene,
// even one whose layout failed to load. The back key answers no.
#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace quill {

class ConfirmDialog : public Component {
public:
    /// Opens the dialog unless one is open already. `onYes` runs after it has closed.
    static void Show(const std::string& question, const std::string& yes, const std::string& no,
                     std::function<void()> onYes);
    static bool IsOpen() { return open_ != nullptr; }
    /// Closes it as "no" would.
    static void Dismiss();

    const char* TypeName() const override { return "ConfirmDialog"; }

protected:
    void OnDestroy() override;

private:
    void Answer(bool yes);
    std::function<void()> onYes_;
    int backId_ = 0;
    bool answered_ = false;
    static inline ConfirmDialog* open_ = nullptr;
};

}  // namespace quill
