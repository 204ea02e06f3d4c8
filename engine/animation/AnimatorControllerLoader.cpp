/*
 * Turns authored JSON text into a finished AnimatorController, checking each value before it is
 * handed to the controller's Add calls. Both entry points build a Reader, parse with it and pass
 * the result to Load, which reads parameters, then states, then the default state, then both
 * transition lists. That order is needed because transitions name states and parameters, and these
 * names are looked up in the controller built so far. The Reader is passed down with a key path
 * that grows at each level, so a fault deep in the document can be located. The first fault ends
 * the load and the caller gets no partly built controller.
 */
#include "engine/animation/AnimatorControllerLoader.h"

#include "engine/core/ContentError.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <map>

namespace Engine {

namespace {

using nlohmann::json;

// What a working controller can have: a state lasts at least a millisecond (a shorter one
// would finish several times a frame) and at most an hour; it plays at most a hundred
// times faster than authored; an exit time counts at most a hundred loops of its state;
// a blend lasts at most a minute.
constexpr FieldRange kLength{0.001, 3600.0};
constexpr FieldRange kSpeed{0.0, 100.0};
constexpr FieldRange kExitTime{0.0, 100.0};
constexpr FieldRange kBlend{0.0, 60.0};

// The shared authored-JSON reader, with the few checks only controllers need.
class Reader : public JsonReader {
public:
    using JsonReader::JsonReader;

    /// The member `name` of `object`, or null when absent.
    static const json* Find(const json& object, std::string_view name) {
        // The pointer refers into the parsed document and is valid only while that document lives.
        // A member whose value is JSON null is still found, so it goes on to the type check
        // instead of taking the default for an absent key.
        auto it = object.find(name);
        return it == object.end() ? nullptr : &*it;
    }
    // `parent` serves only to build the key path of the message. The dereference relies on Fail
    // not returning.
    const json& Require(const json& object, std::string_view parent, std::string_view name) const {
        const json* value = Find(object, name);
        if (!value) Fail(Child(parent, name), "expected this key, but it is missing");
        return *value;
    }

    // The type is tested first because get<std::string>() on another type throws the JSON
    // library's own exception, which knows nothing of the key path.
    std::string Name(const json& value, std::string_view key) const {
        if (!value.is_string() || value.get<std::string>().empty()) Fail(key, "a non-empty string", value);
        return value.get<std::string>();
    }
    // Passes no range of its own, unlike the reads of lengths, speeds, exit times and blends; used
    // for float defaults and for thresholds.
    float AnyNumber(const json& value, std::string_view key) const { return ReadFloat(value, key); }
    // Judges the value, not its spelling: 3.0 is accepted as 3, while 2.5 fails because its floor
    // is 2. The limits are tested before the cast, since converting a double outside the range of
    // int is undefined; 3000000000 is refused here.
    int Integer(const json& value, std::string_view key) const {
        if (!value.is_number()) Fail(key, "a whole number", value);
        const double v = value.get<double>();
        if (std::floor(v) != v || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            Fail(key, "a whole number", value);
        return static_cast<int>(v);
    }
};

// A value that is not a string becomes an empty name, matches nothing and ends in the same Fail as
// a misspelled type, which still receives the original value. Matching is case-sensitive. There is
// no return after Fail, so it must never come back.
AnimatorParameterType ParameterType(const Reader& reader, const json& value, const std::string& key) {
    const std::string name = value.is_string() ? value.get<std::string>() : std::string{};
    if (name == "float") return AnimatorParameterType::Float;
    if (name == "int") return AnimatorParameterType::Int;
    if (name == "bool") return AnimatorParameterType::Bool;
    if (name == "trigger") return AnimatorParameterType::Trigger;
    reader.Fail(key, "\"float\", \"int\", \"bool\" or \"trigger\"", value);
}

// Duplicates are caught here through `ids` because the controller itself only asserts on them, and
// bad data should give an error with a key path. Parameters are added in list order.
void ReadParameters(const Reader& reader, const json& list, AnimatorController& controller) {
    const std::string key = "parameters";
    reader.ReadArray(list, key);
    std::map<int, std::string> ids;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = Reader::Index(key, i);
        const json& entry = reader.ReadObject(list[i], at);
        reader.WarnUnknownKeys(entry, at, {"name", "type", "default"});
        const std::string nameKey = Reader::Child(at, "name");
        const std::string name = reader.Name(reader.Require(entry, at, "name"), nameKey);
        const int id = AnimatorHash(name);
        // The map is keyed by hash, so one lookup finds both a repeated name and two different
        // names with the same id. Either would make driving the animator by id ambiguous;
        // comparing the stored name picks the message.
        if (auto it = ids.find(id); it != ids.end()) {
            reader.Fail(nameKey,
                        it->second == name
                            ? fmt::format("parameter \"{}\" is declared twice", name)
                            : fmt::format("parameter \"{}\" has the same id as \"{}\"; rename one", name, it->second));
        }
        ids.emplace(id, name);
        const std::string typeKey = Reader::Child(at, "type");
        const AnimatorParameterType type = ParameterType(reader, reader.Require(entry, at, "type"), typeKey);
        // Left as a pointer because how the default is read, or whether it may be there, depends
        // on the type.
        const json* value = Reader::Find(entry, "default");
        const std::string defaultKey = Reader::Child(at, "default");
        switch (type) {
        case AnimatorParameterType::Float:
            controller.AddFloat(name, value ? reader.AnyNumber(*value, defaultKey) : 0.0f);
            break;
        case AnimatorParameterType::Int:
            controller.AddInt(name, value ? reader.Integer(*value, defaultKey) : 0);
            break;
        case AnimatorParameterType::Bool:
            controller.AddBool(name, value ? reader.ReadBool(*value, defaultKey) : false);
            break;
        case AnimatorParameterType::Trigger:
            // The mere presence of the key is refused, even with the value false.
            if (value) reader.Fail(defaultKey, "a trigger has no default (it always starts unset)");
            controller.AddTrigger(name);
            break;
        }
    }
}

// There is no warning about unknown keys here: every key except "type" is taken as a setting,
// whatever its name. The type name is only stored, not checked against the registered behaviours.
StateBehaviourDescription ReadBehaviour(const Reader& reader, const json& entry, const std::string& at) {
    reader.ReadObject(entry, at);
    StateBehaviourDescription description;
    description.type = reader.Name(reader.Require(entry, at, "type"), Reader::Child(at, "type"));
    for (const auto& [name, value] : entry.items()) {
        if (name == "type") continue;
        const std::string key = Reader::Child(at, name);
        if (value.is_boolean()) {
            description.settings[name] = value.get<bool>();
        } else if (value.is_number()) {
            // Whole numbers are stored as double too, since BehaviourValue has no integer
            // alternative: 3 becomes 3.0.
            description.settings[name] = value.get<double>();
        } else if (value.is_string()) {
            description.settings[name] = value.get<std::string>();
        } else if (value.is_array()) {
            // An empty array gives an empty list. One element of another type fails the whole load
            // with its own path, such as "states[0].behaviours[1].triggers[2]".
            std::vector<std::string> texts;
            for (std::size_t i = 0; i < value.size(); ++i) {
                if (!value[i].is_string()) reader.Fail(Reader::Index(key, i), "a string", value[i]);
                texts.push_back(value[i].get<std::string>());
            }
            description.settings[name] = std::move(texts);
        } else {
            // JSON null and nested objects end up here.
            reader.Fail(key, "a boolean, a number, a string or a list of strings", value);
        }
    }
    return description;
}

// List order matters: the first state added is the default one unless "defaultState" names
// another.
void ReadStates(const Reader& reader, const json& list, AnimatorController& controller) {
    const std::string key = "states";
    reader.ReadArray(list, key);
    // The controller's default state index starts at 0, which would refer to nothing if there were
    // no states.
    if (list.empty()) reader.Fail(key, "expected at least one state, got an empty list");
    std::map<int, std::string> ids;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = Reader::Index(key, i);
        const json& entry = reader.ReadObject(list[i], at);
        reader.WarnUnknownKeys(entry, at, {"name", "length", "loop", "speed", "behaviours"});
        const std::string nameKey = Reader::Child(at, "name");
        const std::string name = reader.Name(reader.Require(entry, at, "name"), nameKey);
        const int id = AnimatorHash(name);
        // Same test as for parameters, but with a map of its own, so a state and a parameter may
        // share a name.
        if (auto it = ids.find(id); it != ids.end()) {
            reader.Fail(nameKey, it->second == name ? fmt::format("state \"{}\" is declared twice", name)
                                                    : fmt::format("state \"{}\" has the same id as \"{}\"; rename one",
                                                                  name, it->second));
        }
        ids.emplace(id, name);
        const json* length = Reader::Find(entry, "length");
        const json* loop = Reader::Find(entry, "loop");
        const json* speed = Reader::Find(entry, "speed");
        // An absent key takes the documented default, so an entry with only a name is a state of
        // one second that does not loop and runs at speed 1. Values that are present go through
        // the range checks first.
        AnimatorState& state =
            controller.AddState(name, length ? reader.ReadFloat(*length, Reader::Child(at, "length"), kLength) : 1.0f,
                                loop ? reader.ReadBool(*loop, Reader::Child(at, "loop")) : false,
                                speed ? reader.ReadFloat(*speed, Reader::Child(at, "speed"), kSpeed) : 1.0f);
        if (const json* behaviours = Reader::Find(entry, "behaviours")) {
            const std::string listKey = Reader::Child(at, "behaviours");
            reader.ReadArray(*behaviours, listKey);
            // The reference into the controller stays valid: no state is added meanwhile.
            for (std::size_t b = 0; b < behaviours->size(); ++b) {
                state.behaviours.push_back(ReadBehaviour(reader, (*behaviours)[b], Reader::Index(listKey, b)));
            }
        }
    }
}

// Translates an authored mode word for a parameter of a known type; the parameter's name is used
// only in the message. An unknown word and a known word that does not suit the type fail
// differently: the first lists all seven words, the second only those allowed for this type.
AnimatorConditionMode ConditionMode(const Reader& reader, const json& value, const std::string& key,
                                    AnimatorParameterType type, const std::string& parameter) {
    const std::string name = value.is_string() ? value.get<std::string>() : std::string{};
    struct Entry {
        std::string_view name;
        AnimatorConditionMode mode;
        AnimatorParameterType only; ///< the one type "true"/"false"/"trigger" accept
        // "true" and "trigger" both map to If, which ConditionModeFits accepts for bools and
        // triggers alike, so these rows must compare the type with `only` instead. Example: "true"
        // on a trigger parameter fits by mode, but Bool is not Trigger, so it is refused and
        // "trigger" is suggested. Where this is false, `only` is not read.
        bool typed;
    };
    static constexpr Entry kModes[] = {
        {"greater", AnimatorConditionMode::Greater, AnimatorParameterType::Float, false},
        {"less", AnimatorConditionMode::Less, AnimatorParameterType::Float, false},
        {"equals", AnimatorConditionMode::Equals, AnimatorParameterType::Int, false},
        {"notEqual", AnimatorConditionMode::NotEqual, AnimatorParameterType::Int, false},
        {"true", AnimatorConditionMode::If, AnimatorParameterType::Bool, true},
        {"false", AnimatorConditionMode::IfNot, AnimatorParameterType::Bool, true},
        {"trigger", AnimatorConditionMode::If, AnimatorParameterType::Trigger, true},
    };
    for (const Entry& e : kModes) {
        if (e.name != name) continue;
        // "equals" on a float parameter takes the second branch and is refused by
        // ConditionModeFits.
        const bool fits = e.typed ? e.only == type : ConditionModeFits(type, e.mode);
        if (!fits) {
            const std::string_view allowed = type == AnimatorParameterType::Float ? "\"greater\" or \"less\""
                                             : type == AnimatorParameterType::Int
                                                 ? "\"greater\", \"less\", \"equals\" or \"notEqual\""
                                             : type == AnimatorParameterType::Bool ? "\"true\" or \"false\""
                                                                                   : "\"trigger\"";
            reader.Fail(key, fmt::format("{} for the {} parameter \"{}\"", allowed, ToString(type), parameter), value);
        }
        return e.mode;
    }
    reader.Fail(key, "one of \"greater\", \"less\", \"equals\", \"notEqual\", \"true\", \"false\", \"trigger\"", value);
}

// Collects one entry into a TransitionSettings, checking every name and value on the way, and adds
// it to the controller only at the end. States and parameters must already be in the controller.
void ReadTransition(const Reader& reader, const json& entry, const std::string& at, bool anyState,
                    AnimatorController& controller) {
    reader.ReadObject(entry, at);
    if (anyState) {
        // A "from" here, like a "canTransitionToSelf" on an ordinary transition, gets a warning
        // and has no effect.
        reader.WarnUnknownKeys(entry, at, {"to", "conditions", "exitTime", "duration", "canTransitionToSelf"});
    } else {
        reader.WarnUnknownKeys(entry, at, {"from", "to", "conditions", "exitTime", "duration"});
    }
    TransitionSettings settings;
    // Indexing the const entry in the failure message needs the key to exist, which Require has
    // just ensured.
    auto stateName = [&](std::string_view member) {
        const std::string key = Reader::Child(at, member);
        std::string name = reader.Name(reader.Require(entry, at, member), key);
        if (controller.FindState(name) < 0) reader.Fail(key, "the name of a state", entry[std::string(member)]);
        return name;
    };
    // For an any-state transition `from` stays empty, which is how AddTransition recognises one.
    // An ordinary transition cannot slip into that case, because an empty name is refused.
    if (!anyState) settings.from = stateName("from");
    settings.to = stateName("to");
    if (const json* conditions = Reader::Find(entry, "conditions")) {
        const std::string listKey = Reader::Child(at, "conditions");
        reader.ReadArray(*conditions, listKey);
        for (std::size_t c = 0; c < conditions->size(); ++c) {
            const std::string ckey = Reader::Index(listKey, c);
            const json& condition = reader.ReadObject((*conditions)[c], ckey);
            reader.WarnUnknownKeys(condition, ckey, {"parameter", "mode", "threshold"});
            const std::string pkey = Reader::Child(ckey, "parameter");
            const json& parameterValue = reader.Require(condition, ckey, "parameter");
            ConditionSettings cs;
            cs.parameter = reader.Name(parameterValue, pkey);
            const int index = controller.FindParameter(cs.parameter);
            if (index < 0) reader.Fail(pkey, "the name of a declared parameter", parameterValue);
            // The declared type decides which modes are allowed and how the threshold is read.
            const AnimatorParameterType type = controller.Parameters()[static_cast<std::size_t>(index)].type;
            cs.mode = ConditionMode(reader, reader.Require(condition, ckey, "mode"), Reader::Child(ckey, "mode"), type,
                                    cs.parameter);
            // If and IfNot test a flag and have nothing to compare with; the other four modes need
            // a threshold.
            const bool compares = cs.mode != AnimatorConditionMode::If && cs.mode != AnimatorConditionMode::IfNot;
            const std::string tkey = Reader::Child(ckey, "threshold");
            const json* threshold = Reader::Find(condition, "threshold");
            if (compares) {
                if (!threshold) reader.Fail(tkey, "expected a threshold for this comparison, but the key is missing");
                // Equality on an int demands a whole threshold, so 2.5 is refused. "greater" and
                // "less" take a fractional one even on an int parameter.
                cs.threshold = type == AnimatorParameterType::Int && (cs.mode == AnimatorConditionMode::Equals ||
                                                                      cs.mode == AnimatorConditionMode::NotEqual)
                                   ? static_cast<float>(reader.Integer(*threshold, tkey))
                                   : reader.AnyNumber(*threshold, tkey);
            } else if (threshold) {
                // Reading "mode" as a string cannot fail here, since ConditionMode has already
                // accepted it. The authored word is quoted because "true" and "trigger" share the
                // mode If.
                reader.Fail(tkey,
                            fmt::format("a \"{}\" condition takes no threshold", condition["mode"].get<std::string>()));
            }
            settings.conditions.push_back(cs);
        }
    }
    // Presence of the key turns the exit time on, so an "exitTime" of 0 is not the same as leaving
    // it out, and it satisfies the check below even without conditions.
    if (const json* exitTime = Reader::Find(entry, "exitTime")) {
        settings.hasExitTime = true;
        settings.exitTime = reader.ReadFloat(*exitTime, Reader::Child(at, "exitTime"), kExitTime);
    }
    if (const json* duration = Reader::Find(entry, "duration")) {
        settings.duration = reader.ReadFloat(*duration, Reader::Child(at, "duration"), kBlend);
    }
    if (anyState) {
        if (const json* self = Reader::Find(entry, "canTransitionToSelf")) {
            settings.canTransitionToSelf = reader.ReadBool(*self, Reader::Child(at, "canTransitionToSelf"));
        }
    }
    // Without either the transition would fire on every evaluation.
    if (!settings.hasExitTime && settings.conditions.empty()) {
        reader.Fail(at, "expected at least one condition or an exit time (it would fire every frame)");
    }
    // AddTransition asserts on unknown names and on a transition with no trigger to fire it; the
    // checks above report those faults as content errors first.
    controller.AddTransition(settings);
}

// The top-level path is empty, so the keys directly below it appear in messages without a prefix.
std::shared_ptr<AnimatorController> Load(const Reader& reader, const json& root) {
    reader.ReadObject(root, "");
    reader.WarnUnknownKeys(root, "", {"parameters", "defaultState", "states", "anyStateTransitions", "transitions"});
    auto controller = std::make_shared<AnimatorController>(reader.File());
    // Parameters are optional. Without them, any condition fails its parameter lookup, and only
    // exit times can drive transitions.
    if (const json* parameters = Reader::Find(root, "parameters")) ReadParameters(reader, *parameters, *controller);
    ReadStates(reader, reader.Require(root, "", "states"), *controller);
    // Can only be resolved once the states are in; when absent, the first state stays the default.
    if (const json* initial = Reader::Find(root, "defaultState")) {
        const std::string name = reader.Name(*initial, "defaultState");
        if (controller->FindState(name) < 0) reader.Fail("defaultState", "the name of a state", *initial);
        controller->DefaultState(name);
    }
    // Reading this list before or after "transitions" makes no difference to priority, as the
    // controller keeps the two apart. The order within each list is what counts.
    if (const json* list = Reader::Find(root, "anyStateTransitions")) {
        reader.ReadArray(*list, "anyStateTransitions");
        for (std::size_t i = 0; i < list->size(); ++i) {
            ReadTransition(reader, (*list)[i], Reader::Index("anyStateTransitions", i), true, *controller);
        }
    }
    if (const json* list = Reader::Find(root, "transitions")) {
        reader.ReadArray(*list, "transitions");
        for (std::size_t i = 0; i < list->size(); ++i) {
            ReadTransition(reader, (*list)[i], Reader::Index("transitions", i), false, *controller);
        }
    }
    return controller;
}

} // namespace

// The parsed document has to last only for the call to Load: the reading functions hold pointers
// into it, while the controller receives its own strings and values.
std::shared_ptr<AnimatorController> AnimatorControllerLoader::LoadFile(const std::string& path) {
    const Reader reader(path);
    return Load(reader, reader.ParseFile());
}

// Goes through the same Load as LoadFile, so text from memory meets the same checks and gives the
// same key paths.
std::shared_ptr<AnimatorController> AnimatorControllerLoader::LoadText(std::string_view text,
                                                                       const std::string& fileName) {
    const Reader reader(fileName);
    return Load(reader, reader.ParseText(text));
}

} // namespace Engine
