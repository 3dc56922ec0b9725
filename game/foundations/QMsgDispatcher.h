#pragma once
// Process-wide publish-subscribe table for the few messages whose senders do not know their
// receivers. Survives scene loads; receivers unregister themselves.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "game/foundations/Callbacks.h"
#include "game/foundations/Enums.h"
#include "game/foundations/IMsgReceiver.h"
#include "game/foundations/IMsgSender.h"

class QMsgDispatcher {
public:
    QMsgDispatcher() = delete;

    struct VoidDelegate {
        /// A message callback. Two callbacks are equal when they call the same method on the
        /// same object; a callback made from a lambda equals only its own copies.
        class WithParams {
        public:
            WithParams() = default;
            WithParams(std::nullptr_t) {}  // NOLINT: a missing callback
            template <class T>
            WithParams(T* target, void (T::*method)(const ParamList&))
                : fn_([target, method](const ParamList& p) { (target->*method)(p); }), target_(target) {
                if (!target || !method) {
                    fn_ = nullptr;
                    return;
                }
                method_ = typeid(T).name();
                method_.append(reinterpret_cast<const char*>(&method), sizeof method);
            }
            template <class F, class = std::enable_if_t<std::is_invocable_v<F&, const ParamList&> &&
                                                        !std::is_same_v<std::decay_t<F>, WithParams> &&
                                                        !std::is_same_v<std::decay_t<F>, std::nullptr_t>>>
            WithParams(F fn)  // NOLINT: made from a lambda as naturally as assigned
                : fn_(std::move(fn)), method_(UniqueKey()) {}

            void operator()(const ParamList& paramList) const {
                if (fn_) fn_(paramList);
            }
            explicit operator bool() const { return static_cast<bool>(fn_); }
            bool operator==(const WithParams& o) const {
                return fn_ && o.fn_ && target_ == o.target_ && method_ == o.method_;
            }

        private:
            static std::string UniqueKey();
            std::function<void(const ParamList&)> fn_;
            const void* target_ = nullptr;
            std::string method_;
        };
    };

    struct QMsgHandler {
        QMsgHandler(IMsgReceiver* receiver, VoidDelegate::WithParams callback);
        IMsgReceiver* receiver = nullptr;
        VoidDelegate::WithParams callback;
        /// Empty once the receiver is gone; such a registration is dropped at the next send.
        std::weak_ptr<const int> receiverAlive;
        bool ReceiverMissing() const { return !receiver || receiverAlive.expired(); }
    };

    static void RegisterGlobalMsg(IMsgReceiver* self, MsgName msgName, VoidDelegate::WithParams callback);
    static void UnRegisterGlobalMsg(IMsgReceiver* self, MsgName msgName);
    /// Empties the whole table, whoever asks.
    static void UnRegisterAllGlobalMsg(IMsgReceiver* self);
    static void SendGlobalMsg(IMsgSender* sender, MsgName msgName, const ParamList& paramList);

    /// Registrations under a name, in registration order (for tests and tools).
    static std::vector<QMsgHandler> Handlers(MsgName msgName);

private:
    using HandlerList = std::vector<QMsgHandler>;
    static bool CheckStrNullOrEmpty(MsgName msgName);
    static bool CheckDelegateNull(const VoidDelegate::WithParams& callback);
    // Lists are shared so a send keeps its list alive when a callback empties the table.
    static std::map<MsgName, std::shared_ptr<HandlerList>>& mMsgHandlerDict();
};
