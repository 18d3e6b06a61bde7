// The page's realisation: its start, its event loop and the end of the program on the page.

#include "WebWidgetset.h"

#include "WebInput.h"
#include "WebParts.h"

#include "platform/Failure.h"

#include <emscripten.h>

#include <cmath>

namespace ui {

std::unique_ptr<TWidgetset> CreateWidgetset(int& /*argc*/, char** /*argv*/)
{
    return std::make_unique<web::WebWidgetset>();
}

} // namespace ui

namespace ui::web {

namespace {

WebWidgetset* g_instance = nullptr;

val Page()
{
    return val::module_property("page");
}

} // namespace

// Waits until the page has queued an event: the browser has the thread meanwhile.
EM_JS(void, web_wait_for_event, (), { Asyncify.handleSleep(Module['page'].waitFor); });

WebWidgetset::WebWidgetset()
{
    if (Document().isUndefined() || Page().isUndefined())
        throw EDisplayUnavailable("Kein Dokument, in dem sich die Fenster zeigen ließen.");
    g_instance = this;
    m_input = std::make_unique<InputGuard>();
}

WebWidgetset::~WebWidgetset()
{
    for (const auto& timer : m_timers)
        Page().call<void>("stopTimer", timer.first);
    m_input.reset();
    g_instance = nullptr;
}

WebWidgetset& WebWidgetset::Instance()
{
    return *g_instance;
}

void WebWidgetset::HandleNextEvent()
{
    web_wait_for_event();
    const val event = Page().call<val>("take");
    if (event.isUndefined())
        return;
    // Whatever a handler throws stops here, never in the page's own code.
    Deliver([&] { Dispatch(event); });
}

void WebWidgetset::Dispatch(const val& event)
{
    const std::string type = event["type"].as<std::string>();
    if (type == "post") {
        if (m_posted.empty())
            return;
        const std::function<void()> call = std::move(m_posted.front());
        m_posted.pop_front();
        call();
    } else if (type == "tick") {
        const int id = event["id"].as<int>();
        Page().call<void>("tickTaken", id);
        const auto timer = m_timers.find(id);
        if (timer != m_timers.end()) {
            const std::function<void()> tick = timer->second;
            tick();
        }
    } else if (type == "resize") {
        ViewportResized();
    } else if (type != "wake") {
        m_input->Deliver(event);
    }
}

void WebWidgetset::RunMainLoop()
{
    while (!m_quit)
        HandleNextEvent();
}

// The end of the main loop ends every loop inside it.
void WebWidgetset::QuitMainLoop()
{
    m_quit = true;
    WakeNestedLoops();
}

void WebWidgetset::RunNestedLoop(const std::function<bool()>& done)
{
    while (!m_quit && !done())
        HandleNextEvent();
}

void WebWidgetset::WakeNestedLoops()
{
    val wake = val::object();
    wake.set("type", "wake");
    Page().call<void>("push", wake);
}

void WebWidgetset::Post(std::function<void()> call)
{
    m_posted.push_back(std::move(call));
    val post = val::object();
    post.set("type", "post");
    Page().call<void>("push", post);
}

bool WebWidgetset::StartTimer(int id, int milliseconds, std::function<void()> tick)
{
    if (!Page().call<bool>("startTimer", id, milliseconds))
        return false;
    m_timers[id] = std::move(tick);
    return true;
}

void WebWidgetset::StopTimer(int id)
{
    if (m_timers.erase(id) > 0)
        Page().call<void>("stopTimer", id);
}

// CSS pixels are the program's pixels, at the classic 96 per inch whatever the device: the
// browser draws them at its device pixel ratio itself, sharp, so the design is scaled once, by
// nothing (platform/Scaling.h) - unless the page is smaller than a window needs: then the page
// reports a lower density, and the layer scales every design down to fit, drawn sharp at its
// size as any design is.
TScreenDensity WebWidgetset::ScreenDensity() const
{
    return { PageDensity() };
}

TRect WebWidgetset::Viewport()
{
    const val root = Document()["documentElement"];
    return { 0, 0, root["clientWidth"].as<int>(), root["clientHeight"].as<int>() };
}

// The windows have gone with their parts. The page says that the program has ended, offers to
// start it again, and keeps the exit code where a test or a script finds it.
void WebWidgetset::ProgramEnding(int status)
{
    for (const auto& timer : m_timers)
        Page().call<void>("stopTimer", timer.first);
    m_timers.clear();
    Page().call<void>("end", status);
}

bool WebWidgetset::ButtonsHeld() const
{
    return m_input->ButtonsHeld();
}

TPointerTarget WebWidgetset::TargetAt(TPoint pointer) const
{
    return m_input->TargetAt(pointer);
}

void WebWidgetset::ReportMovement(const TPointerTarget& target, TPoint pointer)
{
    m_input->ReportMovement(target, pointer);
}

} // namespace ui::web
