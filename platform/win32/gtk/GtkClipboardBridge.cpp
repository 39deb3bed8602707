/*
 * Carries clipboard content between the client's ClipboardContent and the GTK clipboard. Publish
 * snapshots the content into an Offer and announces its formats; the data itself is converted
 * later, when Provide is asked for one of them. Read takes the snapshot back directly while this
 * process still owns the selection, and otherwise fetches each format from the owner. GTK holds
 * the Offer until the selection is replaced or cleared, so Offer and bridge may end in either
 * order and each must be able to outlive the other.
 */
#include "platform/win32/gtk/GtkClipboardBridge.h"

#include <cairo.h>
#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "platform/win32/Clipboard.h"
#include "platform/win32/Utf8.h"

namespace {

constexpr guint kText = 1;
constexpr guint kImage = 2;
// Private formats count up from here, clear of the two kinds above: the third name has info 18.
constexpr guint kNamedBase = 16;  // kNamedBase + index of the private format

GtkClipboard* SystemClipboard() { return gtk_clipboard_get(GDK_SELECTION_CLIPBOARD); }

// Whether the X server names a window of this process the clipboard's owner (GDK's own answer
// may lag behind another program taking it).
bool OwnedHere() {
  GdkDisplay* display = gdk_display_get_default();
  if (!display || !GDK_IS_X11_DISPLAY(display)) return false;
  Display* x = GDK_DISPLAY_XDISPLAY(display);
  // Asks the server itself, at the cost of a round trip.
  const Window owner = XGetSelectionOwner(x, gdk_x11_get_xatom_by_name_for_display(display, "CLIPBOARD"));
  return owner != None && gdk_x11_window_lookup_for_display(display, owner) != nullptr;
}

void CopyInto(ClipboardContent& to, const ClipboardContent& from, bool withImage) {
  to.hasText = from.hasText;
  to.text = from.text;
  to.named = from.named;
  to.hasImage = from.hasImage;
  // Takes a reference of its own, which the holder of the target must drop. A previous image in
  // the target is not released, so the target has to be fresh. Without the image, hasImage still
  // tells that there is one.
  to.image = withImage && from.image ? cairo_surface_reference(from.image) : nullptr;
}

_cairo_surface* SurfaceOfPixbuf(GdkPixbuf* pixbuf) {
  const int w = gdk_pixbuf_get_width(pixbuf), h = gdk_pixbuf_get_height(pixbuf);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(surface);
  gdk_cairo_set_source_pixbuf(cr, pixbuf, 0, 0);
  // Copies colour and alpha as they are instead of blending them.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  return surface;
}

}  // namespace

// The snapshot behind one Publish. After a successful set it belongs to GTK, whose clear callback
// deletes it; a null owner means the bridge is gone.
struct GtkClipboardBridge::Offer {
  GtkClipboardBridge* owner = nullptr;
  ClipboardContent content;
  std::vector<std::wstring> names;  // private formats by target info
  ~Offer() {
    if (content.image) cairo_surface_destroy(content.image);
  }
};

namespace {

// GTK calls this for each request, possibly long after Publish returned, so it reads nothing but
// the Offer. A request it cannot serve leaves the selection data unset.
void Provide(GtkClipboard*, GtkSelectionData* data, guint info, gpointer user) {
  auto* offer = static_cast<GtkClipboardBridge::Offer*>(user);
  const ClipboardContent& c = offer->content;
  if (info == kText && c.hasText) {
    const std::string utf8 = Utf8::FromWide(c.text);
    gtk_selection_data_set_text(data, utf8.c_str(), static_cast<gint>(utf8.size()));
  } else if (info == kImage && c.image) {
    cairo_surface_t* s = c.image;
    cairo_surface_flush(s);
    if (GdkPixbuf* pixbuf = gdk_pixbuf_get_from_surface(s, 0, 0, cairo_image_surface_get_width(s),
                                                        cairo_image_surface_get_height(s))) {
      gtk_selection_data_set_pixbuf(data, pixbuf);
      g_object_unref(pixbuf);
    }
  } else if (info >= kNamedBase && info - kNamedBase < offer->names.size()) {
    auto it = c.named.find(offer->names[info - kNamedBase]);
    if (it != c.named.end())
      gtk_selection_data_set(data, gtk_selection_data_get_target(data), 8,
                             reinterpret_cast<const guchar*>(it->second.data()), static_cast<gint>(it->second.size()));
  }
}

}  // namespace

GtkClipboardBridge::GtkClipboardBridge() = default;

GtkClipboardBridge::~GtkClipboardBridge() {
  // The pending idle callback holds a plain pointer to this bridge.
  if (storeSource_) g_source_remove(storeSource_);
  // GTK may keep the Offer longer than the bridge lives; the null owner stops its clear callback
  // from touching freed memory.
  if (offer_) offer_->owner = nullptr;
}

bool GtkClipboardBridge::Publish(const ClipboardContent& content) {
  GtkClipboard* clipboard = SystemClipboard();
  if (!clipboard) return false;
  auto* offer = new Offer;
  offer->owner = this;
  CopyInto(offer->content, content, true);
  GtkTargetList* list = gtk_target_list_new(nullptr, 0);
  if (content.hasText) gtk_target_list_add_text_targets(list, kText);
  // TRUE limits the targets to image formats GTK can write, since Provide must encode the pixbuf
  // into the one requested.
  if (content.image) gtk_target_list_add_image_targets(list, kImage, TRUE);
  for (const auto& [name, bytes] : content.named) {
    // The number is taken before the name is appended, so it matches the index the name gets: the
    // first is 16, the second 17.
    gtk_target_list_add(list, gdk_atom_intern(Utf8::FromWide(name).c_str(), FALSE), 0,
                        kNamedBase + static_cast<guint>(offer->names.size()));
    offer->names.push_back(name);
  }
  gint count = 0;
  GtkTargetEntry* targets = gtk_target_table_new_from_list(list, &count);
  gtk_target_list_unref(list);
  if (count == 0) {
    // Empty content: the selection is given up, as an emptied clipboard.
    delete offer;
    gtk_target_table_free(targets, count);
    gtk_clipboard_clear(clipboard);
    return true;
  }
  // Replacing earlier content of ours runs the clear callback for the old Offer, which sets offer_
  // to null. The new pointer is therefore stored only afterwards, and the comparison in the
  // callback keeps a late clear from wiping a newer Offer.
  const gboolean set = gtk_clipboard_set_with_data(
      clipboard, targets, static_cast<guint>(count), Provide,
      [](GtkClipboard*, gpointer user) {
        auto* gone = static_cast<Offer*>(user);
        if (gone->owner && gone->owner->offer_ == gone) gone->owner->offer_ = nullptr;
        delete gone;
      },
      offer);
  // GTK ignores the callbacks when setting fails, so the Offer is still ours to delete.
  if (!set) {
    gtk_target_table_free(targets, count);
    delete offer;
    return false;
  }
  offer_ = offer;
  // A clipboard manager keeps the content after we exit. Storing waits for it in a nested loop,
  // so it runs from the main loop, never inside the caller's clipboard session.
  gtk_clipboard_set_can_store(clipboard, targets, static_cast<guint>(count));
  gtk_target_table_free(targets, count);
  // One pending callback serves several Publish calls, as it stores whatever the clipboard holds
  // when it runs.
  if (!storeSource_)
    storeSource_ = g_idle_add(
        [](gpointer self) -> gboolean {
          // Reset before the store, whose nested loop may run another Publish that needs to
          // schedule a callback of its own.
          static_cast<GtkClipboardBridge*>(self)->storeSource_ = 0;
          gtk_clipboard_store(SystemClipboard());
          return G_SOURCE_REMOVE;
        },
        this);
  return true;
}

bool GtkClipboardBridge::Read(ClipboardContent& content, bool wantImage) {
  GtkClipboard* clipboard = SystemClipboard();
  if (!clipboard) return false;
  content = ClipboardContent{};
  // Our content while the X server still names one of our windows the owner (asked, not taken
  // from the events, which may not have arrived yet).
  if (offer_ && OwnedHere()) {
    CopyInto(content, offer_->content, wantImage);
    return true;
  }
  GdkAtom* targets = nullptr;
  gint count = 0;
  if (!gtk_clipboard_wait_for_targets(clipboard, &targets, &count)) return true;  // empty
  std::vector<std::string> names;
  for (gint i = 0; i < count; ++i) {
    gchar* name = gdk_atom_name(targets[i]);
    names.emplace_back(name ? name : "");
    g_free(name);
  }
  content.hasText = gtk_targets_include_text(targets, count);
  content.hasImage = gtk_targets_include_image(targets, count, FALSE);
  g_free(targets);
  if (content.hasText) {
    gchar* text = gtk_clipboard_wait_for_text(clipboard);
    // The owner may change or fail between listing its targets and delivering, so the flag follows
    // what arrived.
    content.hasText = text != nullptr;
    if (text) content.text = Utf8::ToWide(text);
    g_free(text);
  }
  // When the image is not wanted, hasImage keeps what the target list promised and no pixels are
  // transferred.
  if (content.hasImage && wantImage) {
    if (GdkPixbuf* pixbuf = gtk_clipboard_wait_for_image(clipboard)) {
      content.image = SurfaceOfPixbuf(pixbuf);
      g_object_unref(pixbuf);
    } else {
      content.hasImage = false;
    }
  }
  // Private formats of another copy of the client travel by their names.
  for (const std::wstring& wide : RegisteredClipboardFormatNames()) {
    const std::string name = Utf8::FromWide(wide);
    bool offered = false;
    for (const std::string& n : names) offered |= n == name;
    // Each fetch waits for the owner in a nested loop, so formats it did not list are not
    // requested.
    if (!offered) continue;
    if (GtkSelectionData* data = gtk_clipboard_wait_for_contents(clipboard, gdk_atom_intern(name.c_str(), FALSE))) {
      gint length = 0;
      const guchar* bytes = gtk_selection_data_get_data_with_length(data, &length);
      // Built with the length, so zero bytes inside the data survive; a negative length is GTK's
      // sign of a failed transfer.
      if (bytes && length >= 0) content.named[wide] = std::string(reinterpret_cast<const char*>(bytes), length);
      gtk_selection_data_free(data);
    }
  }
  return true;
}
