// The one holder of what travels between the classroom and the messaging SDK: the queues the
// pumps drain, the raw incoming messages with their lock, and the SDK callback objects.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "app/LockedQueue.h"
#include "media/im/ChatDisplayItem.h"
#include "media/im/ChatMsgItem.h"
#include "media/im/CustomMsgItem.h"
#include "media/im/GetMessageCallBack.h"
#include "media/im/ImSessionFlags.h"
#include "media/im/ImageMsgCallBack.h"
#include "media/im/OfflineCallBack.h"
#include "media/im/SendMsgCallBack.h"
#include "media/im/TIMUserConnCallBack.h"
#include "platform/im/TIMMessage.h"
#include "platform/win32/synchapi.h"
#include "platform/win32/wintypes.h"

class CMessageManager {
 public:
  CMessageManager();
  virtual ~CMessageManager();
  CMessageManager(const CMessageManager&) = delete;
  CMessageManager& operator=(const CMessageManager&) = delete;

  LockedQueue<ChatMsgItem> m_outChatQueue;        // chat senders -> send pump
  LockedQueue<CustomMsgItem> m_outCustomQueue;    // classroom-message senders -> send pump
  LockedQueue<ChatDisplayItem> m_chatDisplayQueue;  // receive pump, dispatcher -> chat display
  LockedQueue<CustomMsgItem> m_inCustomQueue;     // receive pump -> dispatcher

  // Appended by the SDK thread, drained by the receive pump; both hold m_rawLock meanwhile.
  std::vector<TIMMessage> m_rawMessages;
  CRITICAL_SECTION m_rawLock;
  bool m_rawOverflowLogged = false;  // under m_rawLock

  GetMessageCallBack m_messageCallBack;
  TIMUserConnCallBack m_connCallBack;
  OfflineCallBack m_offlineCallBack;
  SendMsgCallBack m_sendCallBack;
  ImageMsgCallBack m_imageCallBack;

  // The lesson entry, before it starts the pumps: nothing of a past lesson is sent, shown or
  // dispatched in this one (the four queues and the raw vector are emptied).
  void ClearForLesson();

  // Under m_rawLock. At most kMaxRawMessages are kept: far above any class's burst, a guard for
  // when nobody drains them; beyond it the oldest are dropped (logged once per burst).
  static constexpr std::size_t kMaxRawMessages = 20000;
  void AppendRawMessages(const std::vector<TIMMessage>& msgs);
  void ClearRawMessages();
  std::size_t RawMessageCount();

  // Where the callbacks send to. The classroom window registers its handle once it exists and
  // clears it before it is destroyed; the video view shares its session flags for its lifetime.
  // Either may be absent: the callbacks then send nothing.
  void SetMainWindowHandle(HWND window);
  HWND GetMainWindowHandle() const;
  void SetVideoViewFlags(std::shared_ptr<ImSessionFlags> flags);
  std::shared_ptr<ImSessionFlags> GetVideoViewFlags() const;

 private:
  mutable std::mutex m_linkLock;
  HWND m_mainWindow = nullptr;
  std::shared_ptr<ImSessionFlags> m_videoViewFlags;
};

extern CMessageManager g_messageManager;
