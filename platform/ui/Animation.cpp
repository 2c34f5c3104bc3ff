#include "platform/ui/Animation.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/View.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace ui {

namespace {

using Change = View::AnimatableChange;

double nowSeconds()
{
    return foundation::Clock::now().timeIntervalSince1970();
}

// Instants are seconds since 1970 in a double (steps of about 0.2 µs) and the frame grid gathers
// their rounding: an animation within a millisecond of its end has ended.
constexpr double endSlack = 0.001;

// The fraction of the duration gone at `now`, 1 once the end is reached.
double fraction(double now, double start, double duration)
{
    if (duration <= 0 || now >= start + duration - endSlack)
        return 1;
    return (now - start) / duration;
}

// The completion shared by everything one call started; it runs once all of them have ended.
struct Group {
    Animation::Completion completion;
    int live = 0;
    bool interrupted = false;
};

void postCompletion(const std::shared_ptr<Group>& group)
{
    if (group->completion)
        foundation::RunLoop::main().post([completion = std::move(group->completion), finished = !group->interrupted] {
            completion(finished);
        });
}

void endMember(const std::shared_ptr<Group>& group, bool interrupted)
{
    group->interrupted = group->interrupted || interrupted;
    if (--group->live == 0)
        postCompletion(group);
}

// A view's geometry as numbers: the frame's x, y, width and height, then the bounds origin's x and y.
using Placement = View::Placement;
using Components = std::array<double, 6>;

Components components(const Placement& placement)
{
    const Rect& f = placement.frame;
    return {f.x(), f.y(), f.width(), f.height(), placement.boundsOrigin.x, placement.boundsOrigin.y};
}

Placement placementOf(const Components& c)
{
    return {{c[0], c[1], c[2], c[3]}, {c[4], c[5]}};
}

Placement placementOf(const View& view)
{
    return {view.frame(), view.bounds().origin};
}

// One property of one view moving between two values.
struct Track {
    std::weak_ptr<View> view;
    const View* identity = nullptr;
    Change property = Change::Geometry;
    Components from{}, to{};
    double fromAlpha = 1, toAlpha = 1;
    double start = 0;
    double duration = 0;
    AnimationCurve curve = AnimationCurve::EaseInOut;
    std::shared_ptr<Group> group;
};

Components lerp(const Components& a, const Components& b, double p)
{
    Components c;
    for (std::size_t i = 0; i < c.size(); ++i)
        c[i] = a[i] + (b[i] - a[i]) * p;
    return c;
}

void applyGeometry(View& view, const Placement& placement)
{
    view.setFrame(placement.frame);
    if (view.bounds().origin != placement.boundsOrigin)
        view.setBounds({placement.boundsOrigin, view.bounds().size});
}

bool same(double a, double b)
{
    return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(a));
}

// A geometry value set directly on a view while its animation runs: each value the caller changed
// is taken at once and becomes the animation's end; each value left as it was goes on to its end.
// So a scroll leaves a slide of the frame running, and the view never stays between an
// animation's start and end.
void retarget(Track& track, const View& view, const Placement& next)
{
    const Components shown = components(placementOf(view));
    const Components wanted = components(next);
    for (std::size_t i = 0; i < wanted.size(); ++i)
        if (!same(wanted[i], shown[i]))
            track.from[i] = track.to[i] = wanted[i];
}

// Values of a view as the block found it, and which of them the block touched.
struct Captured {
    std::weak_ptr<View> view;
    View* identity = nullptr;
    Placement placement;
    double alpha = 1;
    bool geometry = false;
    bool alphaTouched = false;
};

struct Recording {
    std::vector<Captured> views;
    std::unordered_map<const View*, std::size_t> index;
};

class ValueAnimation;

struct Engine {
    std::vector<Track> tracks;
    std::vector<std::shared_ptr<ValueAnimation>> values;
    std::vector<Recording*> recordings;
    foundation::TimerRef timer;
    bool applying = false;

    void forgetIfReset();
    void ensureTimer();
    void tick();
    void stopTracks(const View* view, Change property);
};

Engine& engine()
{
    static Engine e;
    return e;
}

class ValueAnimation : public AnimationHandle {
public:
    ValueAnimation(double start, double duration, AnimationCurve curve, std::function<void(double)> step,
                   std::shared_ptr<Group> group)
        : m_start(start), m_duration(duration), m_curve(curve), m_step(std::move(step)), m_group(std::move(group))
    {
    }

    void cancel() override
    {
        if (!m_running)
            return;
        m_running = false;
        m_step = nullptr;
        endMember(m_group, true);
    }
    bool isRunning() const override { return m_running; }

    // Returns whether it is still running afterwards.
    bool advance(double now)
    {
        if (!m_running)
            return false;
        double t = fraction(now, m_start, m_duration);
        bool last = t >= 1;
        auto step = m_step; // the step may cancel this animation
        if (step)
            step(Animation::ease(m_curve, std::clamp(t, 0.0, 1.0)));
        if (last && m_running) {
            m_running = false;
            m_step = nullptr;
            endMember(m_group, false);
        }
        return m_running;
    }

private:
    double m_start;
    double m_duration;
    AnimationCurve m_curve;
    std::function<void(double)> m_step;
    std::shared_ptr<Group> m_group;
    bool m_running = true;
};

void Engine::forgetIfReset()
{
    if (timer && !timer->isValid()) {
        // The run loop was reset (between tests): what ran with the old timer is gone with it.
        tracks.clear();
        values.clear();
        timer.reset();
    }
}

void Engine::ensureTimer()
{
    if (timer)
        return;
    timer = foundation::RunLoop::main().scheduleTimer(
        Animation::frameInterval, Animation::frameInterval, [](foundation::Timer&) { engine().tick(); },
        foundation::RunLoopMode::Common, foundation::TimerKind::AnimationFrames);
}

void Engine::stopTracks(const View* view, Change property)
{
    auto it = std::stable_partition(tracks.begin(), tracks.end(), [&](const Track& t) {
        return t.identity != view || t.property != property;
    });
    std::vector<Track> stopped(std::make_move_iterator(it), std::make_move_iterator(tracks.end()));
    tracks.erase(it, tracks.end());
    for (auto& track : stopped)
        endMember(track.group, true);
}

void Engine::tick()
{
    double now = nowSeconds();
    std::vector<std::shared_ptr<Group>> finished;
    applying = true;
    for (auto& track : tracks) {
        auto view = track.view.lock();
        double t = view ? fraction(now, track.start, track.duration) : 1;
        if (view && t >= 0) {
            double p = Animation::ease(track.curve, t);
            if (track.property == Change::Geometry)
                applyGeometry(*view, placementOf(t >= 1 ? track.to : lerp(track.from, track.to, p)));
            else
                view->setAlpha(t >= 1 ? track.toAlpha : track.fromAlpha + (track.toAlpha - track.fromAlpha) * p);
        }
        if (t >= 1) {
            finished.push_back(std::move(track.group)); // an empty group marks the track done
            track.group = nullptr;
        }
    }
    applying = false;
    std::erase_if(tracks, [](const Track& t) { return !t.group; });
    for (auto& group : finished)
        endMember(group, false);

    // Steps may start or cancel value animations, so walk a copy.
    auto values = this->values;
    for (auto& value : values)
        value->advance(now);
    std::erase_if(this->values, [](auto& v) { return !v->isRunning(); });

    if (tracks.empty() && this->values.empty() && timer) {
        timer->invalidate();
        timer.reset();
    }
}

void observe(View& view, Change change, const Placement* next)
{
    Engine& e = engine();
    if (e.applying)
        return;
    if (!e.recordings.empty()) {
        Recording& r = *e.recordings.back();
        auto [it, inserted] = r.index.try_emplace(&view, r.views.size());
        if (inserted)
            r.views.push_back({view.weak_from_this(), &view, placementOf(view), view.alpha()});
        Captured& c = r.views[it->second];
        (change == Change::Geometry ? c.geometry : c.alphaTouched) = true;
        return;
    }
    if (change == Change::Alpha) {
        e.stopTracks(&view, change);
        return;
    }
    for (auto& track : e.tracks)
        if (track.identity == &view && track.property == Change::Geometry)
            retarget(track, view, *next);
}

void installObserver()
{
    View::setAnimatableChangeObserver(&observe);
}

// Runs the block with changes recorded; the views keep their end values.
Recording record(const Animation::Block& animations)
{
    installObserver();
    Recording recording;
    Engine& e = engine();
    e.recordings.push_back(&recording);
    if (animations)
        animations();
    e.recordings.pop_back();
    return recording;
}

} // namespace

double Animation::ease(AnimationCurve curve, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    double x1, y1, x2, y2;
    switch (curve) {
    case AnimationCurve::Linear: return t;
    case AnimationCurve::EaseIn: x1 = 0.42, y1 = 0, x2 = 1, y2 = 1; break;
    case AnimationCurve::EaseOut: x1 = 0, y1 = 0, x2 = 0.58, y2 = 1; break;
    default: x1 = 0.42, y1 = 0, x2 = 0.58, y2 = 1; break;
    }
    // A cubic Bézier from (0,0) to (1,1): find s with x(s) = t by bisection, then take y(s).
    auto bezier = [](double a, double b, double s) {
        double u = 1 - s;
        return 3 * u * u * s * a + 3 * u * s * s * b + s * s * s;
    };
    double lo = 0, hi = 1, s = t;
    for (int i = 0; i < 40; ++i) {
        s = (lo + hi) / 2;
        (bezier(x1, x2, s) < t ? lo : hi) = s;
    }
    return bezier(y1, y2, s);
}

void Animation::animate(double duration, const Block& animations, Completion completion)
{
    animate(duration, 0, AnimationCurve::EaseInOut, animations, std::move(completion));
}

void Animation::animate(double duration, double delay, AnimationCurve curve, const Block& animations,
                        Completion completion)
{
    Engine& e = engine();
    e.forgetIfReset();
    Recording recording = record(animations);
    auto group = std::make_shared<Group>();
    group->completion = std::move(completion);
    group->live = 1; // held until every track is made, so none can complete the group early
    double start = nowSeconds() + std::max(delay, 0.0);

    for (auto& c : recording.views) {
        auto view = c.view.lock();
        if (c.geometry)
            e.stopTracks(c.identity, Change::Geometry);
        if (c.alphaTouched)
            e.stopTracks(c.identity, Change::Alpha);
        if (!view || duration <= 0)
            continue;
        Track base;
        base.view = c.view;
        base.identity = c.identity;
        base.start = start;
        base.duration = duration;
        base.curve = curve;
        base.group = group;
        e.applying = true;
        if (c.geometry && (view->frame() != c.placement.frame || view->bounds().origin != c.placement.boundsOrigin)) {
            Track t = base;
            t.from = components(c.placement);
            t.to = components(placementOf(*view));
            applyGeometry(*view, c.placement);
            e.tracks.push_back(std::move(t));
            ++group->live;
        }
        if (c.alphaTouched && view->alpha() != c.alpha) {
            Track t = base;
            t.property = Change::Alpha;
            t.fromAlpha = c.alpha, t.toAlpha = view->alpha();
            view->setAlpha(c.alpha);
            e.tracks.push_back(std::move(t));
            ++group->live;
        }
        e.applying = false;
    }
    if (group->live > 1)
        e.ensureTimer();
    endMember(group, false);
}

// A picture of the view as it was lies over it and fades, so the old look dissolves into the new.
void Animation::transition(View& view, double duration, const Block& animations, Completion completion)
{
    View* superview = view.superview();
    auto before = duration > 0 && superview && !view.bounds().isEmpty() ? Renderer::render(view) : nullptr;
    if (animations)
        animations();
    if (!before) {
        animate(0, {}, std::move(completion));
        return;
    }
    auto overlay = std::make_shared<ImageView>(view.frame());
    overlay->setImage(before);
    overlay->setUserInteractionEnabled(false);
    superview->insertSubviewAbove(overlay, &view);
    animate(duration, 0, AnimationCurve::EaseInOut, [&] { overlay->setAlpha(0); },
            [overlay, completion = std::move(completion)](bool finished) {
                overlay->removeFromSuperview();
                if (completion)
                    completion(finished);
            });
}

std::shared_ptr<AnimationHandle> Animation::run(double duration, AnimationCurve curve,
                                               std::function<void(double)> step, Completion completion)
{
    auto group = std::make_shared<Group>();
    group->completion = std::move(completion);
    group->live = 1;
    Engine& e = engine();
    e.forgetIfReset();
    auto value = std::make_shared<ValueAnimation>(nowSeconds(), duration, curve, std::move(step), group);
    e.values.push_back(value);
    e.ensureTimer();
    return value;
}

void Animation::removeAllAnimations(View& view)
{
    Engine& e = engine();
    e.forgetIfReset();
    auto it = std::stable_partition(e.tracks.begin(), e.tracks.end(), [&](const Track& t) { return t.identity != &view; });
    std::vector<Track> removed(std::make_move_iterator(it), std::make_move_iterator(e.tracks.end()));
    e.tracks.erase(it, e.tracks.end());
    e.applying = true;
    for (const auto& track : removed) {
        if (track.property == Change::Geometry)
            applyGeometry(view, placementOf(track.to));
        else
            view.setAlpha(track.toAlpha);
    }
    e.applying = false;
    for (auto& track : removed)
        endMember(track.group, true);
}

bool Animation::isAnimating(const View& view)
{
    auto& tracks = engine().tracks;
    return std::any_of(tracks.begin(), tracks.end(), [&](const Track& t) { return t.identity == &view; });
}

} // namespace ui
