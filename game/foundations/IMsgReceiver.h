#pragma once
// Marker for objects that take global messages. Each receiver carries a token that dies
// with it, so the dispatcher can tell a registration whose receiver is gone.
#include <memory>

class IMsgReceiver {
public:
    IMsgReceiver() = default;
    IMsgReceiver(const IMsgReceiver&) : IMsgReceiver() {}  // a copy is another receiver
    IMsgReceiver& operator=(const IMsgReceiver&) { return *this; }
    virtual ~IMsgReceiver() = default;

    std::weak_ptr<const int> MsgReceiverToken() const { return token_; }

private:
    std::shared_ptr<const int> token_ = std::make_shared<const int>(0);
};
