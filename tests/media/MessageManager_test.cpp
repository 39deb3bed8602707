/*
 * Checks that the raw message list stays within kMaxRawMessages by dropping the oldest messages,
 * and that it keeps everything while below that bound.
 */
#include "media/im/MessageManager.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/im/TIMTextElem.h"

namespace {

// The cast is unchecked, so the first element must be a text element, as in every message built
// here.
std::string TextOf(const TIMMessage& m) { return static_cast<const TIMTextElem*>(m.GetElem(0))->content(); }

TEST(MessageManagerRaw, UndrainedMessagesAreBoundedOldestFirst) {
  CMessageManager manager;
  std::vector<TIMMessage> burst(CMessageManager::kMaxRawMessages / 4);
  for (std::size_t i = 0; i < burst.size(); ++i) burst[i].AddElem(TIMTextElem(std::to_string(i)));
  // Six bursts of a quarter each: the first two are dropped and the last four fill the bound
  // exactly. Every burst is numbered from 0, so a front of "0" means that the cut fell between two
  // bursts.
  for (int round = 0; round < 6; ++round) manager.AppendRawMessages(burst);  // 1.5 times the bound
  ASSERT_EQ(manager.RawMessageCount(), CMessageManager::kMaxRawMessages);
  // The newest stay: the last one appended is the last one kept.
  EXPECT_EQ(TextOf(manager.m_rawMessages.back()), std::to_string(burst.size() - 1));
  EXPECT_EQ(TextOf(manager.m_rawMessages.front()), "0") << "whole bursts were dropped from the front";
  manager.ClearRawMessages();
  manager.AppendRawMessages(burst);
  EXPECT_EQ(manager.RawMessageCount(), burst.size()) << "below the bound nothing is dropped";
}

}  // namespace
