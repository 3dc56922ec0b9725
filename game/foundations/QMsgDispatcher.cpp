#include "game/foundations/QMsgDispatcher.h"

#include "game/foundations/Debuger.h"

std::string QMsgDispatcher::VoidDelegate::WithParams::UniqueKey() {
    static unsigned long long next = 0;
    return "fn#" + std::to_string(++next);
}

QMsgDispatcher::QMsgHandler::QMsgHandler(IMsgReceiver* receiver_, VoidDelegate::WithParams callback_)
    : receiver(receiver_), callback(std::move(callback_)) {
    if (receiver) receiverAlive = receiver->MsgReceiverToken();
}

std::map<MsgName, std::shared_ptr<QMsgDispatcher::HandlerList>>& QMsgDispatcher::mMsgHandlerDict() {
    static std::map<MsgName, std::shared_ptr<HandlerList>> dict;
    return dict;
}

bool QMsgDispatcher::CheckStrNullOrEmpty(MsgName msgName) {
    if (ToString(msgName).empty()) {
        Debuger::LogWarning("str is Null or Empty");
        return true;
    }
    return false;
}

bool QMsgDispatcher::CheckDelegateNull(const VoidDelegate::WithParams& callback) {
    if (!callback) {
        Debuger::LogWarning("callback is Null");
        return true;
    }
    return false;
}

void QMsgDispatcher::RegisterGlobalMsg(IMsgReceiver* self, MsgName msgName, VoidDelegate::WithParams callback) {
    std::string name = ToString(msgName);
    if (CheckStrNullOrEmpty(msgName)) {
        Debuger::LogError("RegisterMsg:" + name + " is Null or Empty");
        return;
    }
    if (CheckDelegateNull(callback)) {
        Debuger::LogError("RegisterMsg:" + name + " callback is Null");
        return;
    }
    auto& slot = mMsgHandlerDict()[msgName];
    if (!slot) slot = std::make_shared<HandlerList>();
    for (const QMsgHandler& h : *slot) {
        if (h.receiver == self && h.callback == callback) {
            Debuger::LogWarning("RegisterMsg:" + name + " ayready Register");
            return;
        }
    }
    slot->emplace_back(self, std::move(callback));
}

void QMsgDispatcher::UnRegisterGlobalMsg(IMsgReceiver* self, MsgName msgName) {
    if (CheckStrNullOrEmpty(msgName)) return;
    auto& dict = mMsgHandlerDict();
    auto it = dict.find(msgName);
    if (it == dict.end() || !it->second) return;
    HandlerList& list = *it->second;
    for (size_t i = list.size(); i-- > 0;) {
        if (list[i].receiver == self) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

void QMsgDispatcher::UnRegisterAllGlobalMsg(IMsgReceiver* /*self*/) { mMsgHandlerDict().clear(); }

void QMsgDispatcher::SendGlobalMsg(IMsgSender* /*sender*/, MsgName msgName, const ParamList& paramList) {
    if (CheckStrNullOrEmpty(msgName)) return;
    auto& dict = mMsgHandlerDict();
    auto it = dict.find(msgName);
    if (it == dict.end() || !it->second) return;
    std::shared_ptr<HandlerList> list = it->second;
    // Backwards by index, so a callback that removes its own entry or a later one leaves the
    // walk alone. Two guards keep a callback that changes the table more than that from
    // crashing the walk: an index past the end (earlier entries removed) is stepped over, and
    // a list the table no longer holds (table emptied) is not walked further.
    for (size_t i = list->size(); i-- > 0;) {
        auto now = dict.find(msgName);
        if (now == dict.end() || now->second != list) break;
        if (i >= list->size()) continue;
        if ((*list)[i].ReceiverMissing()) {
            list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // Called through a copy: the entry may be erased while its callback runs.
        VoidDelegate::WithParams callback = (*list)[i].callback;
        callback(paramList);
    }
}

std::vector<QMsgDispatcher::QMsgHandler> QMsgDispatcher::Handlers(MsgName msgName) {
    auto& dict = mMsgHandlerDict();
    auto it = dict.find(msgName);
    if (it == dict.end() || !it->second) return {};
    return *it->second;
}
