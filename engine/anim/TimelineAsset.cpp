/*
 * Builds a timeline from its content node and finds tracks by name. Tracks are read one by one
 * with their clips and markers, each list is sorted by time for playback, and the latest end seen
 * becomes the default duration. A bad clip is reported and left out so that reading goes on to
 * further mistakes, yet any problem counted along the way makes the whole load fail.
 */
#include "engine/anim/TimelineAsset.h"

#include <algorithm>

#include "engine/anim/ClipField.h"
#include "engine/assets/ContentReader.h"

namespace quill {

int TimelineAsset::FindTrack(const std::string& name) const {
    for (size_t i = 0; i < tracks.size(); ++i)
        if (tracks[i].name == name) return static_cast<int>(i);
    return -1;
}

bool TimelineAsset::Deserialize(const ContentReader& r) {
    // The counter belongs to the shared context and may already be above zero, so only its growth
    // tells whether this load went wrong.
    const int before = r.context()->problems;
    // Clips point into inlineClips_, so the tracks go first.
    tracks.clear();
    inlineClips_.clear();
    double end = 0;
    for (const ContentReader& tr : r.Children("tracks")) {
        Track t;
        if (!tr.Has("type")) {
            tr.Problem("type", "(missing)", "one of Activation, Animation, Signal, Audio");
            continue;
        }
        t.type = static_cast<TrackType>(
            tr.GetEnum("type", -1, {{"Activation", 0}, {"Animation", 1}, {"Signal", 2}, {"Audio", 3}}));
        // GetEnum has already reported the bad type; -1 only marks it.
        if (static_cast<int>(t.type) < 0) continue;
        t.name = tr.GetString("name");
        t.target = tr.GetString("target");
        t.muted = tr.GetBool("muted", false);
        t.postPlayback = static_cast<PostPlayback>(
            tr.GetEnum("postPlayback", 0, {{"LeaveAsIs", 0}, {"Active", 1}, {"Inactive", 2}, {"Revert", 3}}));
        for (const ContentReader& cr : tr.Children("clips")) {
            Clip c;
            c.start = cr.GetFloat("start");
            c.duration = cr.GetFloat("duration");
            if (c.start < 0 || c.duration < 0) {
                cr.Problem(c.start < 0 ? "start" : "duration",
                           std::to_string(c.start < 0 ? c.start : c.duration), "0 seconds or more");
                continue;
            }
            if (t.type == TrackType::Animation) {
                c.animation = ReadClipField(cr, "clip", inlineClips_);
                if (!c.animation) {
                    // An absent key gives null without a message, so it is reported here.
                    if (!cr.Has("clip"))
                        cr.Problem("clip", "(missing)", "an animation clip (resource path or inline)");
                    continue;
                }
                if (!cr.Has("duration")) c.duration = c.animation->length;
            } else if (t.type == TrackType::Audio) {
                c.audio = cr.GetString("clip");
                c.volume = cr.GetFloat("volume", 1);
                c.loop = cr.GetBool("loop", false);
                if (c.audio.empty()) {
                    cr.Problem("clip", cr.Shown("clip"), "the resource path of a sound");
                    continue;
                }
            } else if (t.type == TrackType::Signal) {
                cr.Problem("clips", "[...]", "markers, not clips, on a signal track");
                continue;
            }
            // A sound with no duration adds only its start, as its real length is unknown here.
            end = std::max(end, c.End());
            t.clips.push_back(std::move(c));
        }
        for (const ContentReader& mr : tr.Children("markers")) {
            Marker m;
            m.time = mr.GetFloat("time");
            m.name = mr.GetString("name");
            m.param = mr.GetString("param");
            end = std::max(end, m.time);
            t.markers.push_back(std::move(m));
        }
        // PlayableDirector poses from the last started clip in list order, so this order matters;
        // clips with equal starts keep file order and the later one wins.
        std::stable_sort(t.clips.begin(), t.clips.end(),
                         [](const Clip& a, const Clip& b) { return a.start < b.start; });
        std::stable_sort(t.markers.begin(), t.markers.end(),
                         [](const Marker& a, const Marker& b) { return a.time < b.time; });
        tracks.push_back(std::move(t));
    }
    duration = r.Has("duration") ? r.GetFloat("duration") : end;
    if (duration < 0) r.Problem("duration", std::to_string(duration), "0 seconds or more");
    return r.context()->problems == before;
}

}  // namespace quill
