#pragma once

/// Marker for objects that send global messages; the sender is not passed on to receivers.
class IMsgSender {
public:
    virtual ~IMsgSender() = default;
};
