// What the AV wrapper needs of a video render window. Called on the SDK's frame threads; the
// render guards its buffers and identifier with its own frame lock.
#pragma once

#include <string>

#include "platform/av/AvTypes.h"

class IVideoRender {
 public:
  virtual ~IVideoRender() = default;
  // A frame of 0 bytes or null is ignored.
  virtual void SetFrame(const av::VideoFrame* frame) = 0;
  // Forgets the identifier and shows grey.
  virtual void Clear() = 0;
  virtual void PlaceAsCamera() = 0;
  virtual void PlaceAsScreen() = 0;
  // The member whose video the render shows; empty after Clear.
  virtual std::string GetIdentifier() const = 0;
  virtual void SetIdentifier(const std::string& identifier) = 0;
  // 1 camera, 2 screen.
  virtual int GetViewKind() const = 0;
};
