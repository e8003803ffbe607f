// The SDL2 window of the programs: draws the colour-index surface into the window at an integer zoom
// and translates SDL's keys (by key position, so that scan codes are those of a PC keyboard), typed
// text, mouse, clipboard and the close button into the messages the window procedures expect.
#include "platform/window/sdl/sdl_front_end.h"

#include "platform/runtime/codepage.h"
#include "platform/runtime/message.h"
#include "platform/window/keyboard.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

namespace plat {
namespace {

// SDL2 is opened when the first window is made, not linked: a program run headless or in a batch
// never loads it or the many libraries it pulls in.
#define SDL_CALLS(X)                                                                                         \
    X(SDL_CreateWindow)                                                                                      \
    X(SDL_DestroyWindow)                                                                                     \
    X(SDL_GetClipboardText)                                                                                  \
    X(SDL_GetDesktopDisplayMode)                                                                             \
    X(SDL_GetError)                                                                                          \
    X(SDL_GetModState)                                                                                       \
    X(SDL_GetRGB)                                                                                            \
    X(SDL_GetWindowID)                                                                                       \
    X(SDL_GetWindowSurface)                                                                                  \
    X(SDL_HasClipboardText)                                                                                  \
    X(SDL_Init)                                                                                              \
    X(SDL_LockSurface)                                                                                       \
    X(SDL_MapRGB)                                                                                            \
    X(SDL_PollEvent)                                                                                         \
    X(SDL_PushEvent)                                                                                         \
    X(SDL_Quit)                                                                                              \
    X(SDL_SetClipboardText)                                                                                  \
    X(SDL_SetHint)                                                                                           \
    X(SDL_SetWindowPosition)                                                                                 \
    X(SDL_SetWindowSize)                                                                                     \
    X(SDL_SetWindowTitle)                                                                                    \
    X(SDL_StartTextInput)                                                                                    \
    X(SDL_UnlockSurface)                                                                                     \
    X(SDL_UpdateWindowSurface)                                                                               \
    X(SDL_WaitEventTimeout)                                                                                  \
    X(SDL_free)

// Shows the program's surface in an SDL window and feeds SDL's events back to it as window
// messages. run starts the program on a worker thread and keeps the calling thread as the window
// thread, where each round of pump serves waiting panels, writes out the clipboard, handles
// events, sends the timer message and presents the surface if its generation has changed. Other
// threads reach the window through mutex-guarded state: a queue of panel requests they wait on, a
// copy of the clipboard and the last frame. A panel runs its own nested event loop, so the
// program's window gets no input meanwhile.
struct SdlCalls {
// The type is taken from the function declared in SDL.h, so a pointer cannot drift from its
// signature. The leading :: is needed because the member has the same name as the function.
#define DECLARE_CALL(name) decltype(&::name) name = nullptr;
    SDL_CALLS(DECLARE_CALL)
#undef DECLARE_CALL
};

SdlCalls load_sdl() {
    // RTLD_NOW makes unresolved symbols fail here and not at some later call; RTLD_LOCAL keeps the
    // library's symbols out of the lookup of others.
    void *lib = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL); // kept for the rest of the run
    if (!lib) {
        // Read once into a variable, because dlerror clears the error it returns and may give
        // null.
        const char *why = dlerror();
        throw std::runtime_error(std::string("Das Programmfenster (SDL2) lässt sich nicht laden: ") +
                                 (why ? why : "?"));
    }
    SdlCalls calls;
// #name turns the identifier into the string dlsym looks up, and the same string joins the
// message, so the error tells which function is absent. A complete table is the only one returned.
#define LOAD_CALL(name)                                                                                      \
    calls.name = reinterpret_cast<decltype(calls.name)>(dlsym(lib, #name));                                  \
    if (!calls.name)                                                                                         \
        throw std::runtime_error("Das Programmfenster (SDL2) lässt sich nicht laden: " #name " fehlt");
    SDL_CALLS(LOAD_CALL)
#undef LOAD_CALL
    return calls;
}

const SdlCalls &sdl() {
    // Initialised by the first caller, while other threads arriving then wait for it; an exception
    // leaves it uninitialised.
    static const SdlCalls calls = load_sdl(); // a failed load is tried again at the next window
    return calls;
}
#undef SDL_CALLS

// Character keys by position: PC scan code and virtual key.
struct PositionKey {
    SDL_Scancode sdl;
    // A vk of 0 marks keys for which no virtual key is kept here; their key down still carries the
    // scan code.
    int scan, vk;
};

// SDL names a scancode after the key's place on a US keyboard, so the lookup does not depend on
// the layout set on the desktop. Two SDL positions share scan code 43, and a key listed neither
// here nor in named_of sends no message.
const PositionKey position_keys[] = {
    {SDL_SCANCODE_A, 30, 'A'},
    {SDL_SCANCODE_B, 48, 'B'},
    {SDL_SCANCODE_C, 46, 'C'},
    {SDL_SCANCODE_D, 32, 'D'},
    {SDL_SCANCODE_E, 18, 'E'},
    {SDL_SCANCODE_F, 33, 'F'},
    {SDL_SCANCODE_G, 34, 'G'},
    {SDL_SCANCODE_H, 35, 'H'},
    {SDL_SCANCODE_I, 23, 'I'},
    {SDL_SCANCODE_J, 36, 'J'},
    {SDL_SCANCODE_K, 37, 'K'},
    {SDL_SCANCODE_L, 38, 'L'},
    {SDL_SCANCODE_M, 50, 'M'},
    {SDL_SCANCODE_N, 49, 'N'},
    {SDL_SCANCODE_O, 24, 'O'},
    {SDL_SCANCODE_P, 25, 'P'},
    {SDL_SCANCODE_Q, 16, 'Q'},
    {SDL_SCANCODE_R, 19, 'R'},
    {SDL_SCANCODE_S, 31, 'S'},
    {SDL_SCANCODE_T, 20, 'T'},
    {SDL_SCANCODE_U, 22, 'U'},
    {SDL_SCANCODE_V, 47, 'V'},
    {SDL_SCANCODE_W, 17, 'W'},
    {SDL_SCANCODE_X, 45, 'X'},
    {SDL_SCANCODE_Y, 21, 'Z'},
    {SDL_SCANCODE_Z, 44, 'Y'}, // German layout: Z and Y change places
    {SDL_SCANCODE_1, 2, '1'},
    {SDL_SCANCODE_2, 3, '2'},
    {SDL_SCANCODE_3, 4, '3'},
    {SDL_SCANCODE_4, 5, '4'},
    {SDL_SCANCODE_5, 6, '5'},
    {SDL_SCANCODE_6, 7, '6'},
    {SDL_SCANCODE_7, 8, '7'},
    {SDL_SCANCODE_8, 9, '8'},
    {SDL_SCANCODE_9, 10, '9'},
    {SDL_SCANCODE_0, 11, '0'},
    {SDL_SCANCODE_MINUS, 12, 0},
    {SDL_SCANCODE_EQUALS, 13, 0},
    {SDL_SCANCODE_LEFTBRACKET, 26, 0},
    {SDL_SCANCODE_RIGHTBRACKET, 27, 0},
    {SDL_SCANCODE_BACKSLASH, 43, 0},
    {SDL_SCANCODE_NONUSHASH, 43, 0},
    {SDL_SCANCODE_SEMICOLON, 39, 0},
    {SDL_SCANCODE_APOSTROPHE, 40, 0},
    {SDL_SCANCODE_GRAVE, 41, 0},
    {SDL_SCANCODE_COMMA, 51, 0},
    {SDL_SCANCODE_PERIOD, 52, 0},
    {SDL_SCANCODE_SLASH, 53, 0},
    {SDL_SCANCODE_NONUSBACKSLASH, 86, 0},
    {SDL_SCANCODE_SPACE, 57, kVkSpace},
};

// Keys with a name in the keyboard model; the keypad's digit keys by Num Lock.
const char *named_of(SDL_Scancode s, bool numlock) {
    // The names must be ones named_key knows, since handle passes them straight on. Null sends
    // handle to position_keys instead.
    switch (s) {
    case SDL_SCANCODE_RETURN:
        return "Enter";
    case SDL_SCANCODE_KP_ENTER:
        return "KpEnter";
    case SDL_SCANCODE_ESCAPE:
        return "Esc";
    case SDL_SCANCODE_BACKSPACE:
        return "Back";
    case SDL_SCANCODE_TAB:
        return "Tab";
    case SDL_SCANCODE_UP:
        return "Up";
    case SDL_SCANCODE_DOWN:
        return "Down";
    case SDL_SCANCODE_LEFT:
        return "Left";
    case SDL_SCANCODE_RIGHT:
        return "Right";
    case SDL_SCANCODE_HOME:
        return "Home";
    case SDL_SCANCODE_END:
        return "End";
    case SDL_SCANCODE_PAGEUP:
        return "PgUp";
    case SDL_SCANCODE_PAGEDOWN:
        return "PgDn";
    case SDL_SCANCODE_INSERT:
        return "Ins";
    case SDL_SCANCODE_DELETE:
        return "Del";
    case SDL_SCANCODE_F1:
        return "F1";
    case SDL_SCANCODE_F2:
        return "F2";
    case SDL_SCANCODE_F3:
        return "F3";
    case SDL_SCANCODE_F4:
        return "F4";
    case SDL_SCANCODE_F5:
        return "F5";
    case SDL_SCANCODE_F6:
        return "F6";
    case SDL_SCANCODE_F7:
        return "F7";
    case SDL_SCANCODE_F8:
        return "F8";
    case SDL_SCANCODE_F9:
        return "F9";
    case SDL_SCANCODE_F10:
        return "F10";
    case SDL_SCANCODE_F11:
        return "F11";
    case SDL_SCANCODE_F12:
        return "F12";
    case SDL_SCANCODE_KP_DIVIDE:
        return "KpDiv";
    case SDL_SCANCODE_KP_MULTIPLY:
        return "KpMul";
    case SDL_SCANCODE_KP_MINUS:
        return "KpMinus";
    case SDL_SCANCODE_KP_PLUS:
        return "KpPlus";
    // With Num Lock the name is one text_key accepts, so the digit comes from text input; without
    // it the key is a plain movement key.
    case SDL_SCANCODE_KP_0:
        return numlock ? "Kp0" : "KpIns";
    case SDL_SCANCODE_KP_1:
        return numlock ? "Kp1" : "KpEnd";
    case SDL_SCANCODE_KP_2:
        return numlock ? "Kp2" : "KpDown";
    case SDL_SCANCODE_KP_3:
        return numlock ? "Kp3" : "KpPgDn";
    case SDL_SCANCODE_KP_4:
        return numlock ? "Kp4" : "KpLeft";
    case SDL_SCANCODE_KP_5:
        return numlock ? "Kp5" : "KpClear";
    case SDL_SCANCODE_KP_6:
        return numlock ? "Kp6" : "KpRight";
    case SDL_SCANCODE_KP_7:
        return numlock ? "Kp7" : "KpHome";
    case SDL_SCANCODE_KP_8:
        return numlock ? "Kp8" : "KpUp";
    case SDL_SCANCODE_KP_9:
        return numlock ? "Kp9" : "KpPgUp";
    case SDL_SCANCODE_KP_PERIOD:
        return numlock ? "KpDec" : "KpDel";
    default:
        return nullptr;
    }
}

// Keys whose character arrives as typed text (keypad digits and operators); their key down goes
// alone, the character follows from the text input.
bool text_key(std::string_view name) {
    // The length test comes first because name[2] is read after it. "Kp7" passes by its digit;
    // "KpHome" and "KpEnter" do not, so their messages go out complete.
    return name.size() >= 3 && name.substr(0, 2) == "Kp" &&
           (std::isdigit(static_cast<unsigned char>(name[2])) || name == "KpDiv" || name == "KpMul" ||
            name == "KpMinus" || name == "KpPlus" || name == "KpDec");
}

// The desktop's clipboard. SDL's clipboard belongs to the window thread, so other threads (the
// masks ask whether it holds text) read a copy that the window thread keeps current, and their
// writes go out with the window thread's next round.
class SdlClipboard : public Clipboard {
public:
    std::optional<std::string> text() override {
        // Done before the lock is taken: refresh locks the same mutex, which must not be locked
        // twice by one thread.
        if (on_window_thread())
            refresh();
        std::lock_guard lock(mutex_);
        return cache_;
    }
    bool set_text(const std::string &ansi) override {
        {
            std::lock_guard lock(mutex_);
            pending_ = ansi;
            // The copy changes at once, so a read right after the write sees the new text even
            // before it reaches the desktop.
            cache_ = ansi;
        }
        // The block above has released the mutex that flush locks again.
        if (on_window_thread())
            return flush();
        // On another thread success means that the text is queued, not that the desktop has taken
        // it.
        return true;
    }
    // Window thread: reads the desktop's clipboard into the copy.
    void refresh() {
        // Stays empty when the desktop holds no text or SDL returns null, and the copy is then
        // emptied too.
        std::optional<std::string> t;
        if (sdl().SDL_HasClipboardText()) {
            if (char *c = sdl().SDL_GetClipboardText()) {
                t = cp1252_of(c);
                // SDL allocates the returned text and leaves it to the caller to release.
                sdl().SDL_free(c);
            }
        }
        std::lock_guard lock(mutex_);
        // A write still waiting is newer than what the desktop holds; taking over the desktop's
        // text here would undo it in the copy.
        if (!pending_)
            cache_ = t;
    }
    // Window thread: writes what other threads put on the clipboard.
    bool flush() {
        std::optional<std::string> out;
        {
            std::lock_guard lock(mutex_);
            // Takes the text and clears the queue in one step. The call into SDL follows without
            // the lock, so readers do not wait for the desktop.
            out.swap(pending_);
        }
        // Nothing to write counts as success.
        return !out || sdl().SDL_SetClipboardText(cp1252_to_utf8(*out).c_str()) == 0;
    }

private:
    static std::string cp1252_of(const char *utf8) { return utf8_to_cp1252(utf8); }
    bool on_window_thread() const { return std::this_thread::get_id() == window_; }

    // The thread that constructs the object counts as the window thread, so it has to be made
    // there.
    std::thread::id window_ = std::this_thread::get_id();
    std::mutex mutex_;
    std::optional<std::string> cache_, pending_;
};

// The text columns of a box on the 80-column screen: its frame and margins take four.
constexpr std::size_t kBoxTextWidth = 76;

} // namespace

// Splits at line ends first and then folds each piece to the width. Empty pieces are dropped,
// which makes \r\n act as one line end and removes blank lines. The width must be at least 1, as a
// cut of 0 characters would not shorten the line.
std::vector<std::string> box_lines(std::string_view text, std::size_t width) {
    std::vector<std::string> lines;
    const auto add = [&](std::string_view line) {
        while (line.size() > width) {
            // Looks one character past the width, so a blank right behind a full line still
            // counts: at width 16 "ein Projekt legt" is kept whole, its blank being at index 16.
            const std::size_t blank = line.substr(0, width + 1).rfind(' ');
            // Without a usable blank the word itself is cut: at width 10 "abcdefghijklmno xy"
            // gives "abcdefghij" and "klmno xy". A blank at index 0 would give an empty line.
            const std::size_t cut = blank == std::string_view::npos || blank == 0 ? width : blank;
            lines.emplace_back(line.substr(0, cut));
            line.remove_prefix(cut);
            // The blanks at the break belong to neither line.
            while (!line.empty() && line.front() == ' ')
                line.remove_prefix(1);
        }
        if (!line.empty())
            lines.emplace_back(line);
    };
    std::size_t from = 0;
    // Runs one step past the last character so that the end of the text closes the last line. The
    // size test stands first and keeps text[i] within range.
    for (std::size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || text[i] == '\n' || text[i] == '\r') {
            add(text.substr(from, i - from));
            from = i + 1;
        }
    return lines;
}

namespace {

// Message boxes of the run time's hook, shown as panels in the window.
class PanelBoxes : public BoxPresenter {
public:
    // Keeps a reference, so the front end must outlive this object; it owns it through impl_.
    explicit PanelBoxes(SdlFrontEnd &fe) : fe_(fe) {}
    BoxAnswer show_box(const BoxRequest &box) override {
        PanelContent content;
        content.caption = box.caption;
        content.lines = box_lines(box.text, kBoxTextWidth);
        // The ids set here are the ones told apart in the switch on the result below, so both must
        // change together. The button marked true is what Esc and the close button answer.
        switch (box.buttons) {
        case BoxButtons::Ok:
            content.buttons = {{1, "OK", true}};
            break;
        case BoxButtons::OkCancel:
            content.buttons = {{1, "OK", false}, {2, "Abbrechen", true}};
            break;
        case BoxButtons::YesNo:
            content.buttons = {{6, "Ja", false}, {7, "Nein", true}};
            break;
        case BoxButtons::YesNoCancel:
            content.buttons = {{6, "Ja", false}, {7, "Nein", false}, {2, "Abbrechen", true}};
            break;
        }
        switch (fe_.show_panel(content)) {
        case 2:
            return BoxAnswer::Cancel;
        case 6:
            return BoxAnswer::Yes;
        case 7:
            return BoxAnswer::No;
        default:
            return BoxAnswer::Ok;
        }
    }

private:
    SdlFrontEnd &fe_;
};

// Lives on the stack of the thread that asks, which waits until done is set. The queue holds
// pointers to it and owns nothing.
struct PanelRequest {
    PanelContent content;
    int result = 0;
    bool done = false;
};

} // namespace

struct SdlFrontEnd::Impl {
    SDL_Window *win = nullptr;
    SdlClipboard clipboard;
    std::string title;
    int surface_w = 0, surface_h = 0;
    // The largest value stands for nothing shown yet; setting it again forces a redraw of an
    // unchanged surface.
    std::uint64_t shown_generation = ~0ull;
    // Position of the latest key down, remembered because text input brings characters without
    // saying which key made them.
    int last_scan = 0;
    bool last_extended = false;
    bool last_keypad = false; // the last key down was a keypad key whose character follows as text
    std::chrono::steady_clock::time_point next_tick = std::chrono::steady_clock::now();
    std::thread::id window_thread = std::this_thread::get_id();
    // Guards the queue, panels_closed and the result and done of each request.
    std::mutex panel_mutex;
    std::condition_variable panel_done;
    std::deque<PanelRequest *> panel_requests;
    bool panels_closed = false; // the window thread serves no more panels: they end as cancelled
    std::unique_ptr<PanelBoxes> boxes;
    // Put back by the destructor, so the presenter in force before this window returns.
    BoxPresenter *previous_boxes = nullptr;
    // Mutable because last_frame is const and still has to lock it.
    mutable std::mutex frame_mutex;
    std::vector<Rgb> frame;
    int frame_w = 0, frame_h = 0;
};

// Must run on the thread that will later call run, since Impl and its clipboard note the current
// thread as the window thread. The hooks into window_ are set after the window exists, so a
// failure before that leaves none behind.
SdlFrontEnd::SdlFrontEnd(SdlOptions options)
    : options_(options), scope_(window_), impl_(std::make_unique<Impl>()) {
    // SIGTERM and SIGINT are the run's own (see StopSignals); outside a run they end the process.
    sdl().SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (sdl().SDL_Init(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(std::string("SDL: ") + sdl().SDL_GetError());
    SDL_DisplayMode mode;
    // Used when the desktop's size cannot be read.
    int sw = 1024, sh = 768;
    if (sdl().SDL_GetDesktopDisplayMode(0, &mode) == 0) {
        sw = mode.w;
        sh = mode.h;
    }
    window_.set_screen_size(sw, sh);
    const Uint32 flags = options_.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    // A starting size only: surface_w and surface_h are still 0, so the first present sizes and
    // centres the window for the real surface.
    impl_->win = sdl().SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 350, flags);
    if (!impl_->win) {
        // Copied before SDL_Quit because the text belongs to SDL. The destructor does not run when
        // a constructor throws, so SDL is shut down here by hand.
        std::string why = sdl().SDL_GetError();
        sdl().SDL_Quit();
        throw std::runtime_error("SDL-Fenster: " + why);
    }
    // Fills the copy before other threads can ask for it.
    impl_->clipboard.refresh();
    window_.set_clipboard(&impl_->clipboard);
    window_.set_panel_handler([this](const PanelContent &content) { return show_panel(content); });
    impl_->boxes = std::make_unique<PanelBoxes>(*this);
    impl_->previous_boxes = set_box_presenter(impl_->boxes.get());
    // Turns on the text events from which handle takes the characters of ordinary keys.
    sdl().SDL_StartTextInput();
}

// Takes the hooks out first, since they point to this object and into impl_, both about to go. The
// window is destroyed before SDL is shut down.
SdlFrontEnd::~SdlFrontEnd() {
    set_box_presenter(impl_->previous_boxes);
    window_.set_panel_handler(nullptr);
    window_.set_clipboard(nullptr);
    if (impl_->win)
        sdl().SDL_DestroyWindow(impl_->win);
    sdl().SDL_Quit();
}

std::uint32_t SdlFrontEnd::window_id() const {
    return sdl().SDL_GetWindowID(impl_->win);
}

std::vector<Rgb> SdlFrontEnd::last_frame(int &width, int &height) const {
    // Size and pixels are read under one lock, so they belong to the same frame.
    std::lock_guard lock(impl_->frame_mutex);
    width = impl_->frame_w;
    height = impl_->frame_h;
    return impl_->frame;
}

void SdlFrontEnd::present() {
    Surface &s = window_.surface();
    // Read before the pixels are copied. A change made in between leaves a newer generation
    // behind, and the next round draws it.
    const std::uint64_t gen = s.generation();
    const int w = s.width(), h = s.height();
    if (w != impl_->surface_w || h != impl_->surface_h) {
        SDL_DisplayMode mode;
        int zoom = options_.zoom;
        // A zoom of 0 or less picks the largest whole factor that keeps within nine tenths of the
        // desktop. For 640 by 350 on 1920 by 1080 the limits are 1728 and 972: factor 2 fits with
        // 1280 by 700, factor 3 fails with 1920.
        if (zoom <= 0) {
            zoom = 1;
            if (sdl().SDL_GetDesktopDisplayMode(0, &mode) == 0)
                while ((zoom + 1) * w <= mode.w * 9 / 10 && (zoom + 1) * h <= mode.h * 9 / 10)
                    ++zoom;
        }
        zoom_ = zoom;
        sdl().SDL_SetWindowSize(impl_->win, w * zoom_, h * zoom_);
        // Centred again for its new size: the place centred for the small window would let a large
        // one run off the screen where no window manager moves it.
        sdl().SDL_SetWindowPosition(impl_->win, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        impl_->surface_w = w;
        impl_->surface_h = h;
        // The resized window has no valid picture, even if this generation was shown at the old
        // size.
        impl_->shown_generation = ~0ull;
    }
    // Title: frame title and the child's caption, as a maximized child shows it.
    std::string title = window_.frame_title();
    const std::string child = window_.child_title();
    // Frame title "A" and child title "B" give "A - [B]"; without a frame title the child's stands
    // alone.
    if (!child.empty())
        title = title.empty() ? child : title + " - [" + child + "]";
    if (title != impl_->title) {
        sdl().SDL_SetWindowTitle(impl_->win, cp1252_to_utf8(title).c_str());
        impl_->title = title;
    }
    if (gen == impl_->shown_generation)
        return;
    SDL_Surface *target = sdl().SDL_GetWindowSurface(impl_->win);
    // Leaves shown_generation as it was, so the next round tries again.
    if (!target)
        return;
    const Image planes = s.planes();
    const auto &table = colour_table();
    // Holds the whole zoomed picture, even where the window is smaller and shows part of it.
    std::vector<Rgb> frame(static_cast<std::size_t>(planes.width) * zoom_ * planes.height * zoom_);
    sdl().SDL_LockSurface(target);
    // The window's surface may differ in size from the picture; writing beyond the smaller of the
    // two would leave its memory.
    const int tw = std::min(target->w, planes.width * zoom_), th = std::min(target->h, planes.height * zoom_);
    for (int y = 0; y < planes.height * zoom_; ++y)
        for (int x = 0; x < planes.width * zoom_; ++x) {
            // Dividing by the zoom repeats each source pixel: at zoom 2, columns 4 and 5 both read
            // source column 2. The mask keeps the index within 0 to 15.
            const Rgb c =
                table[planes.colours[static_cast<std::size_t>(y / zoom_) * planes.width + x / zoom_] & 15];
            frame[static_cast<std::size_t>(y) * planes.width * zoom_ + x] = c;
            if (x < tw && y < th) {
                // Rows are pitch bytes apart, which can be more than the width times the pixel
                // size.
                auto *row =
                    static_cast<std::uint8_t *>(target->pixels) + static_cast<std::size_t>(y) * target->pitch;
                const Uint32 v = sdl().SDL_MapRGB(target->format, c.r, c.g, c.b);
                // Copies as many bytes as the window's format gives a pixel, so a narrower format
                // does not overwrite its neighbour.
                std::memcpy(row + static_cast<std::size_t>(x) * target->format->BytesPerPixel, &v,
                            target->format->BytesPerPixel);
            }
        }
    sdl().SDL_UnlockSurface(target);
    sdl().SDL_UpdateWindowSurface(impl_->win);
    // Read the picture back from the window, so that what is kept is what the window shows.
    SDL_Surface *shown = sdl().SDL_GetWindowSurface(impl_->win);
    // If the surface cannot be read back, the frame keeps the colours computed above.
    if (shown && sdl().SDL_LockSurface(shown) == 0) {
        for (int y = 0; y < th; ++y)
            for (int x = 0; x < tw; ++x) {
                Uint32 v = 0;
                const auto *row = static_cast<const std::uint8_t *>(shown->pixels) +
                                  static_cast<std::size_t>(y) * shown->pitch;
                std::memcpy(&v, row + static_cast<std::size_t>(x) * shown->format->BytesPerPixel,
                            shown->format->BytesPerPixel);
                Rgb c;
                sdl().SDL_GetRGB(v, shown->format, &c.r, &c.g, &c.b);
                // The row length is that of the full picture, not of the clipped part tw.
                frame[static_cast<std::size_t>(y) * planes.width * zoom_ + x] = c;
            }
        sdl().SDL_UnlockSurface(shown);
    }
    {
        // The pixels are finished by now, so the lock is held just for the exchange.
        std::lock_guard lock(impl_->frame_mutex);
        impl_->frame = std::move(frame);
        impl_->frame_w = planes.width * zoom_;
        impl_->frame_h = planes.height * zoom_;
    }
    impl_->shown_generation = gen;
    // Stored after the frame is in place, so whoever sees this number finds a frame at least as
    // new.
    presented_.store(gen);
}

void SdlFrontEnd::handle(const void *raw) {
    // The pointer must be to an SDL_Event; it is read here without a check.
    const SDL_Event &ev = *static_cast<const SDL_Event *>(raw);
    auto send_all = [&](const std::vector<WinMsg> &msgs) {
        for (const auto &m : msgs)
            window_.send_child(m);
    };
    switch (ev.type) {
    case SDL_CLIPBOARDUPDATE:
        impl_->clipboard.refresh();
        break;
    case SDL_QUIT:
        // Closing is passed on as a system command to the frame. The loop in run goes on until the
        // program has finished.
        window_.send_frame({kMsgSysCommand, kSysClose, 0});
        break;
    case SDL_WINDOWEVENT:
        // An exposed or restored window has lost its picture although the surface is unchanged, so
        // the shown generation is reset. Restoring is also reported to the frame.
        if (ev.window.event == SDL_WINDOWEVENT_CLOSE)
            window_.send_frame({kMsgSysCommand, kSysClose, 0});
        else if (ev.window.event == SDL_WINDOWEVENT_EXPOSED || ev.window.event == SDL_WINDOWEVENT_RESTORED)
            impl_->shown_generation = ~0ull;
        if (ev.window.event == SDL_WINDOWEVENT_RESTORED)
            window_.send_frame({kMsgSysCommand, kSysRestore, 0});
        break;
    case SDL_KEYDOWN: {
        const SDL_Keysym &k = ev.key.keysym;
        const bool lalt = k.mod & KMOD_LALT;
        // Right Alt counts as AltGr and not as Alt, because it makes characters such as @ on the
        // German layout.
        const bool altgr = (k.mod & KMOD_RALT) || (k.mod & KMOD_MODE);
        // Some systems report AltGr together with Ctrl; without this test those characters would
        // turn into Ctrl combinations.
        const bool ctrl = (k.mod & KMOD_CTRL) && !altgr;
        const bool numlock = k.mod & KMOD_NUM;
        // Tested ahead of named_of, which knows F10 too. With Alt, Ctrl or Shift the key goes to
        // the program as usual.
        if (k.scancode == SDL_SCANCODE_F10 && !(k.mod & (KMOD_ALT | KMOD_CTRL | KMOD_SHIFT))) {
            open_menu(); // the window has no menu bar: F10 shows the menu's items as a list
            break;
        }
        if (const char *name = named_of(k.scancode, numlock)) {
            int vk, scan, ch;
            bool ext;
            named_key(name, vk, scan, ext, ch);
            // Kept for the text event that may follow this key down.
            impl_->last_scan = scan;
            impl_->last_extended = ext;
            impl_->last_keypad = text_key(name);
            const int mods = (lalt ? kModAlt : 0) | (ctrl ? kModCtrl : 0);
            auto msgs = named_key_messages(name, mods);
            // Drops the character from the list, or a keypad digit would arrive twice. With left
            // Alt held the list stays whole, because text input is ignored then.
            if (!lalt && text_key(name) && msgs.size() > 1)
                msgs.resize(1); // the character follows as text input
            send_all(msgs);
            break;
        }
        // At most one entry matches a position. A key found in neither table falls through without
        // a message.
        for (const auto &p : position_keys) {
            if (p.sdl != k.scancode)
                continue;
            impl_->last_scan = p.scan;
            impl_->last_extended = false;
            impl_->last_keypad = false;
            const int sym = k.sym;
            // Text input is ignored while left Alt is held, so the character has to be sent from
            // here. The virtual key follows the position, the character the desktop's layout.
            if (lalt && !ctrl) {
                const std::int32_t lp = key_lparam(p.scan, false, true);
                window_.send_child({kMsgSysKeyDown, static_cast<std::uint32_t>(p.vk), lp});
                // SDL gives keys without a character codes far above 255; those send the key down
                // alone.
                if (sym > 0 && sym < 256)
                    window_.send_child({kMsgSysChar, static_cast<std::uint32_t>(sym), lp});
            } else if (ctrl && sym >= 'a' && sym <= 'z') {
                const std::int32_t lp = key_lparam(p.scan);
                window_.send_child({kMsgKeyDown, static_cast<std::uint32_t>(p.vk), lp});
                window_.send_child({kMsgChar, static_cast<std::uint32_t>(sym - 'a' + 1), lp});
            } else {
                // The key down goes alone; its character comes with the text event. AltGr sets the
                // Alt flag in the lparam.
                window_.send_child(
                    {kMsgKeyDown, static_cast<std::uint32_t>(p.vk), key_lparam(p.scan, false, altgr)});
            }
            break;
        }
        break;
    }
    case SDL_TEXTINPUT: {
        const SDL_Keymod mod = sdl().SDL_GetModState();
        const bool altgr = (mod & KMOD_RALT) || (mod & KMOD_MODE);
        // AltGr is let through even if Ctrl is reported with it.
        if (!altgr && (mod & (KMOD_LALT | KMOD_CTRL)))
            break; // those keys went as Alt or Ctrl combinations
        // One event can carry several characters, and each becomes a message of its own.
        for (char c : utf8_to_cp1252(ev.text.text)) {
            int scan = german_scan_code(static_cast<unsigned char>(c));
            bool ext = false;
            // A 5 from the keypad would otherwise be given the scan code of the digit row. A
            // character the German layout lacks takes the position of the last key pressed, if
            // there was one.
            if (impl_->last_keypad || (scan == 0 && impl_->last_scan != 0)) {
                scan = impl_->last_scan; // keypad keys carry their own position
                ext = impl_->last_extended;
            }
            // Through unsigned char a letter such as 0xE4 stays 228; a signed char would widen to
            // a negative number.
            window_.send_child({kMsgChar, static_cast<unsigned char>(c), key_lparam(scan, ext, altgr)});
        }
        // Applies to one text event, so later text is not taken for keypad input.
        impl_->last_keypad = false;
        break;
    }
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // Turns window pixels into surface pixels: at zoom 3, x = 100 becomes 33. The lower bound
        // of 1 rules out a division by zero.
        const int x = (ev.type == SDL_MOUSEMOTION ? ev.motion.x : ev.button.x) / std::max(zoom_, 1);
        const int y = (ev.type == SDL_MOUSEMOTION ? ev.motion.y : ev.button.y) / std::max(zoom_, 1);
        // Starts from the stored state so that a button held down stays recorded while the mouse
        // moves.
        MouseState m = window_.mouse();
        m.x = x;
        m.y = y;
        int msg = kMsgMouseMove;
        if (ev.type != SDL_MOUSEMOTION) {
            const bool down = ev.type == SDL_MOUSEBUTTONDOWN;
            if (ev.button.button == SDL_BUTTON_LEFT) {
                m.left = down;
                msg = down ? kMsgLeftDown : kMsgLeftUp;
            } else if (ev.button.button == SDL_BUTTON_RIGHT) {
                m.right = down;
                msg = down ? kMsgRightDown : kMsgRightUp;
            } else {
                // Leaves the switch: other buttons neither change the stored state nor send a
                // message.
                break;
            }
        }
        window_.set_mouse(m);
        // Built from the state after the event, so the message for a released left button no
        // longer has its bit set.
        const std::uint32_t held = (m.left ? kMouseLeft : 0) | (m.right ? kMouseRight : 0);
        window_.send_child({msg, held, mouse_lparam(x, y)});
        break;
    }
    default:
        break;
    }
}

int SdlFrontEnd::show_panel(const PanelContent &content) {
    // On the window thread the panel runs directly; queued, it would wait for a round this thread
    // could not reach.
    if (std::this_thread::get_id() == impl_->window_thread)
        return panel_here(content);
    PanelRequest request{content};
    std::unique_lock lock(impl_->panel_mutex);
    // Tested under the lock with which run closes the queue, so no request can slip in after the
    // queue was cleared.
    if (impl_->panels_closed)
        return 0;
    impl_->panel_requests.push_back(&request);
    SDL_Event wake{};
    wake.type = SDL_USEREVENT;
    // Ends the window thread's wait for events early. handle ignores this event type, and the pump
    // that follows serves the queue.
    sdl().SDL_PushEvent(&wake);
    // Waiting releases the mutex, which serve_panels needs. The condition also covers wake-ups
    // meant for another thread's request.
    impl_->panel_done.wait(lock, [&] { return request.done; });
    return request.result;
}

void SdlFrontEnd::serve_panels() {
    for (;;) {
        PanelRequest *r = nullptr;
        {
            std::lock_guard lock(impl_->panel_mutex);
            if (impl_->panel_requests.empty())
                return;
            r = impl_->panel_requests.front();
            impl_->panel_requests.pop_front();
        }
        // Runs without the lock, since a panel can stay open for long and other threads must be
        // able to queue theirs.
        const int result = panel_here(r->content);
        {
            std::lock_guard lock(impl_->panel_mutex);
            r->result = result;
            // From the moment the lock is released the waiting thread may return and its request
            // vanish, so r is not touched after this block.
            r->done = true;
        }
        impl_->panel_done.notify_all();
    }
}

void SdlFrontEnd::open_menu() {
    const auto menu = window_.menu();
    // A window without a menu ignores F10.
    if (!menu)
        return;
    PanelContent content;
    // \x81 is the u umlaut in code page 850, the encoding of panel text.
    content.caption = "Men\x81";
    std::size_t width = 0;
    std::vector<std::pair<std::string, std::string>> rows;
    for (const auto &item : menu->items) {
        // Disabled items are left out. If none remain, the list is empty and Enter takes the
        // cancel button.
        if (item.grey)
            continue;
        std::string text;
        for (char c : ansi_to_oem(item.text))
            if (c != '&')
                text.push_back(c);
        rows.push_back({text, ansi_to_oem(item.shortcut)});
        width = std::max(width, text.size());
        // Pushed together with the row, so that a line and its command number have the same index.
        content.choices.push_back(item.id);
    }
    // A second pass, because the widest text is known only now. Shortcuts start three columns
    // behind it: with a width of 9, "Info" gets 8 blanks and its shortcut starts at offset 12.
    for (auto &[text, shortcut] : rows)
        content.lines.push_back(
            shortcut.empty() ? text : text + std::string(width + 3 - text.size(), ' ') + shortcut);
    content.buttons = {{0, "Abbrechen", true}};
    const int id = panel_here(content);
    // 0 is the cancel button, which sends no command.
    if (id != 0)
        window_.send_frame({kMsgCommand, static_cast<std::uint32_t>(id), 0});
}

// The panel's own loop on the window thread: only its keys, clicks and the close button count.
int SdlFrontEnd::panel_here(const PanelContent &content) {
    // Saves the covered pixels now and puts them back when this function is left, also by an
    // exception. The next present shows the restored screen.
    ModalPanel panel(window_.surface(), window_.text_area(), content);
    panel_open_ = true;
    ++panels_shown_;
    std::optional<int> result;
    while (!result) {
        // Each round presents first, so the panel appears at once and every move of the bar
        // follows.
        present();
        if (window_.events().stop_signal() != 0) {
            result = panel.cancel_result(); // a stop signal closes the panel as its close button does
            break;
        }
        SDL_Event ev;
        // The wait is limited to 20 milliseconds so that a stop signal is noticed without any
        // input.
        if (!sdl().SDL_WaitEventTimeout(&ev, 20))
            continue;
        if (ev.type == SDL_KEYDOWN) {
            switch (ev.key.keysym.scancode) {
            case SDL_SCANCODE_RETURN:
            case SDL_SCANCODE_KP_ENTER:
                result = panel.key(kVkReturn);
                break;
            case SDL_SCANCODE_ESCAPE:
                result = panel.key(kVkEscape);
                break;
            case SDL_SCANCODE_LEFT:
                result = panel.key(kVkLeft);
                break;
            case SDL_SCANCODE_RIGHT:
            case SDL_SCANCODE_TAB:
                // Tab goes in as Right, which key treats alike.
                result = panel.key(kVkRight);
                break;
            case SDL_SCANCODE_UP:
                result = panel.key(kVkUp);
                break;
            case SDL_SCANCODE_DOWN:
                result = panel.key(kVkDown);
                break;
            default:
                break;
            }
        } else if (ev.type == SDL_MOUSEBUTTONDOWN && ev.button.button == SDL_BUTTON_LEFT) {
            // Empty when the click hits neither a line of a list nor a button, and the loop goes
            // on.
            result = panel.click(ev.button.x / std::max(zoom_, 1), ev.button.y / std::max(zoom_, 1));
        } else if (ev.type == SDL_QUIT ||
                   (ev.type == SDL_WINDOWEVENT && ev.window.event == SDL_WINDOWEVENT_CLOSE)) {
            result = panel.cancel_result();
        }
    }
    panel_open_ = false;
    return *result;
}

void SdlFrontEnd::pump() {
    // Comes first because a program waiting for a panel stands still until it is answered.
    serve_panels();
    impl_->clipboard.flush();
    SDL_Event ev;
    // Empties the event queue before the timer and the drawing, so the picture reflects the input
    // handled.
    while (sdl().SDL_PollEvent(&ev))
        handle(&ev);
    const int period = window_.timer_period(kClockTick);
    const auto now = std::chrono::steady_clock::now();
    // A period of 0 or less means that no timer runs.
    if (period > 0 && now >= impl_->next_tick) {
        window_.send_child({kMsgTimer, static_cast<std::uint32_t>(kClockTick), 0});
        // Counted from now and not from the planned time: after a panel that was open for long,
        // one tick follows and the missed ones are not made up.
        impl_->next_tick = now + std::chrono::milliseconds(period);
    }
    present();
}

RunResult SdlFrontEnd::run(std::function<int()> main) {
    Worker worker;
    // The program runs on the worker from here on, while this thread stays with the window.
    worker.start(window_, std::move(main));
    WindowFailure failure;
    try {
        bool stopped = false;
        while (!window_.events().finished()) {
            SDL_Event ev;
            // Waits for a first event, at most 20 milliseconds, which keeps an idle window from
            // using the processor; pump takes the rest.
            if (sdl().SDL_WaitEventTimeout(&ev, 20))
                handle(&ev);
            pump();
            // Once this has returned true it is not called again, as the left side decides first.
            stopped = stopped || close_on_stop_signal(window_);
        }
        // A last round shows what the program drew and writes what it put on the clipboard just
        // before it ended.
        pump();
    } catch (...) {
        // Has to be called inside the handler, where the current exception is still available.
        failure.record_current();
        // A worker that waits for a panel, or asks for one later, must not wait for ever.
        {
            std::lock_guard lock(impl_->panel_mutex);
            // Set under the same lock as the clearing, so a later show_panel returns 0 without
            // waiting.
            impl_->panels_closed = true;
            for (PanelRequest *req : impl_->panel_requests) {
                req->result = 0;
                req->done = true;
            }
            // The pointers must not stay behind: their requests end with the threads that asked.
            impl_->panel_requests.clear();
        }
        impl_->panel_done.notify_all();
        // Ends the program's wait for input with the reason given. Without it the join below could
        // wait for a worker that expects further messages.
        window_.events().end_input(failure.program_end ? "Programmende im Fenster"
                                                       : "Fensterfehler: " + failure.error);
    }
    // Joins the worker before the result is formed, so the program no longer runs when run
    // returns.
    return stopped_by_signal(window_, failure.apply(worker.join()));
}

} // namespace plat
