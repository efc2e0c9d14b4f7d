/*
 * Declares the whole command line with CLI11, parses it once and hands the options to the function
 * that runs the named command. Most values that need a check are read as text and converted after
 * the parse, so that a refusal can name the flag and quote the word. The checks have an order:
 * stray words first, then the options shared by all commands, then the command itself, with a
 * nested command tested before its parent. A refused value returns kExitUsage before a command has
 * started, so a bad command line leaves the profile and the content as they were.
 */
#include "cli/CommandLine.h"

#include "battle/PvPMatchChoice.h"
#include "cli/AutoplayCommand.h"
#include "cli/CampaignAutoplay.h"
#include "cli/ContentCheckCommand.h"
#include "cli/HelpFormatter.h"
#include "cli/HostOptions.h"
#include "cli/PlayCommand.h"
#include "cli/ProfileCommand.h"
#include "cli/ServeCommand.h"
#include "cli/TranslateCommand.h"
#include "profile/GameData.h"
#include "profile/PlayerPrefsManager.h"
#include "terminal/NumberText.h"
#include "terminal/TerminalStream.h"
#include "terminal/TerminalText.h"

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <unistd.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace overmatch {
namespace {

// Catches words that name no subcommand, which CLI11 would otherwise report as a missing one.
CLI::Option* AddStray(CLI::App& app, std::vector<std::string>& stray) {
    // The empty group keeps this catch-all out of the help text, and the vector lets it take any
    // number of words.
    return app.add_option("stray", stray)->group("");
}

}  // namespace

// Returns the process's exit status. The caller says whether `in` is a terminal, because a stream
// cannot tell; only the play command uses that answer.
int CommandLine::Run(int argc, const char* const* argv, std::istream& in, bool inIsTerminal,
                     std::ostream& terminalOut, std::ostream& terminalErr) {
    TerminalStream out(terminalOut);
    TerminalStream err(terminalErr);
    CLI::App app{"Overmatch: plays the game headless, keeps its profile and checks its content", "overmatch"};
    // Lets a subcommand pass on what it does not know to its parent, so `overmatch play --seed 5`
    // works like `overmatch --seed 5 play`. Subcommands inherit this when they are added, so it
    // must be set before them.
    app.fallthrough();
    // Before the subcommands, which take the formatter their parent has.
    app.formatter(std::make_shared<HelpFormatter>());
    app.set_version_flag("--version", std::string("overmatch ") + OVERMATCH_VERSION,
                         "print the version and exit");
    // The parser's messages quote the words it refused as they were given.
    app.failure_message([](const CLI::App*, const CLI::Error& e) {
        return EscapeForTerminal(e.what()) + "\nRun with --help for more information.\n";
    });
    HostOptions host;
    // Optional texts keep "not given" apart from "given but empty": the first leaves the default
    // in HostOptions, the second is refused below.
    std::optional<std::string> profile, content, seed;
    app.add_option("--profile", profile, "the profile file (default $XDG_DATA_HOME/overmatch/profile.db)")
        ->type_name("PATH");
    app.add_option("--content", content, "the content pack directory (default: the content/ found nearby)")
        ->type_name("DIR");
    app.add_option("--seed", seed, "the seed of the random source (default 0)")->type_name("N");
    app.add_flag("--json", host.json, "print every answer as one JSON line");
    app.add_flag("--verbose", host.verbose, "print log lines on standard error too");
    // Collects words that no subcommand took, including those passed up from a command without a
    // catch-all of its own, such as play.
    std::vector<std::string> stray;
    AddStray(app, stray);

    PlayOptions play;
    // Plain flags are bound straight to PlayOptions, while these wait as text until the parse is
    // over and they can be checked.
    std::optional<std::string> scene, script, frameRate, events, matchType;
    CLI::App* playCommand = app.add_subcommand("play", "play the game from the start-up scene");
    playCommand->add_flag("--fresh", play.fresh, "start from an empty profile");
    playCommand->add_option("--scene", scene, "start at this scene of the build list")->type_name("NAME");
    playCommand->add_option("--script", script, "read commands from this file (default: standard input)")
        ->type_name("FILE");
    playCommand->add_option("--frame-rate", frameRate, "frames per second (default 60)")->type_name("N");
    playCommand
        ->add_option("--match-type", matchType,
                     "the size a match scene plays, as the menus' map choice sets it: 2v2, 3v3, 4v4 or 5v5")
        ->type_name("SIZE");
    playCommand
        ->add_option("--events", events,
                     "the analytics events file (default: events.jsonl beside the profile)")
        ->type_name("PATH");

    CLI::App* autoplayCommand = app.add_subcommand("autoplay", "let bots play, the player's place included");
    // The autoplay command has three kinds of run: a match, the campaign, and whole-game sessions
    // when neither is asked for. The parser accepts the flags of all three together; which ones go
    // together is decided after the parse.
    std::optional<std::string> autoplayMatch, autoplayType, autoplaySide;
    autoplayCommand->add_option("--match", autoplayMatch, "play one whole match on this match scene")
        ->type_name("SCENE");
    autoplayCommand
        ->add_option("--type", autoplayType, "the match size: 2v2, 3v3, 4v4 or 5v5 (default: the scene's)")
        ->type_name("SIZE");
    autoplayCommand
        ->add_option("--side", autoplaySide, "the player's side: anti or terror (default: the profile's)")
        ->type_name("SIDE");
    // The flags from here to --seeds belong to --campaign and are refused without it.
    bool autoplayCampaign = false, autoplayTable = false;
    std::optional<std::string> autoplayStory, autoplayLevel, autoplayDifficulty, autoplaySeeds;
    autoplayCommand->add_flag("--campaign", autoplayCampaign,
                              "play every level of the campaign, each in a fresh world");
    autoplayCommand
        ->add_option("--story", autoplayStory, "--campaign: only this story, 1 or 2 (default: both)")
        ->type_name("N");
    autoplayCommand
        ->add_option("--level", autoplayLevel, "--campaign: only this level of each story, 1 to 18")
        ->type_name("N");
    autoplayCommand
        ->add_option("--difficulty", autoplayDifficulty,
                     "--campaign: easy, medium, hard or impossible (default medium)")
        ->type_name("NAME");
    autoplayCommand->add_flag(
        "--table", autoplayTable,
        "--campaign: each level with several guns on every difficulty over several seeds");
    autoplayCommand
        ->add_option("--seeds", autoplaySeeds, "--table: plays of each cell, from --seed on (default 3)")
        ->type_name("N");
    // These are for whole-game sessions. --session-dir and --from make the process play a single
    // session's steps in a given directory.
    std::optional<std::string> autoplaySessions, autoplaySteps, autoplayJobs, autoplayReport,
        autoplaySessionDir, autoplayFrom;
    autoplayCommand->add_option("--sessions", autoplaySessions, "whole-game sessions to play (default 1)")
        ->type_name("N");
    autoplayCommand->add_option("--steps", autoplaySteps, "play only the first N steps of each session")
        ->type_name("N");
    autoplayCommand->add_option("--jobs", autoplayJobs, "sessions at once (default: the number of cores)")
        ->type_name("N");
    autoplayCommand
        ->add_option("--report", autoplayReport, "write report.json, report.svg and index.html here")
        ->type_name("DIR");
    autoplayCommand
        ->add_option("--session-dir", autoplaySessionDir,
                     "play one session's steps on the profile in DIR (what each session's process runs)")
        ->type_name("DIR");
    autoplayCommand
        ->add_option("--from", autoplayFrom, "with --session-dir: the step to start at (default 0)")
        ->type_name("STEP");
    // With a catch-all of its own, the command keeps its stray words from reaching the parent's
    // list.
    std::vector<std::string> autoplayStray;
    AddStray(*autoplayCommand, autoplayStray);

    CLI::App* serveCommand = app.add_subcommand("serve", "play the game in a web browser on this machine");
    std::optional<std::string> port, webDirectory;
    serveCommand->add_option("--port", port, "the port on 127.0.0.1 (default 8080; 0 picks a free one)")
        ->type_name("N");
    serveCommand->add_option("--web", webDirectory, "the page's directory (default: the web/ found nearby)")
        ->type_name("DIR");
    std::vector<std::string> serveStray;
    AddStray(*serveCommand, serveStray);

    CLI::App* profileCommand = app.add_subcommand("profile", "show, reset or set the stored profile");
    // Words after `profile` that name none of its commands land here, and so do extra words after
    // show or reset, which pass them up.
    std::vector<std::string> profileStray;
    AddStray(*profileCommand, profileStray);
    CLI::App* showCommand = profileCommand->add_subcommand("show", "print every key with its type and value");
    CLI::App* resetCommand = profileCommand->add_subcommand("reset", "erase the profile");
    CLI::App* setCommand =
        profileCommand->add_subcommand("set", "store one value: KEY int|float|string VALUE");
    // Exactly three words are demanded by the parser, which is what makes the indexes 0 to 2 valid
    // when the set command runs.
    std::vector<std::string> setArguments;
    setCommand->add_option("KEY TYPE VALUE", setArguments, "the key, int|float|string, and the value")
        ->expected(3)
        ->required();

    CLI::App* contentCommand = app.add_subcommand("content", "check a content pack");
    std::vector<std::string> contentStray;
    AddStray(*contentCommand, contentStray);
    CLI::App* checkCommand =
        contentCommand->add_subcommand("check", "load every file of a pack and list its problems");
    std::optional<std::string> checkDirectory;
    checkCommand->add_option("DIR", checkDirectory,
                             "the pack to check (default: --content, or the one found nearby)");

    CLI::App* translateCommand =
        app.add_subcommand("translate", "fill the language database by machine translation");
    std::vector<std::string> translateStray;
    AddStray(*translateCommand, translateStray);
    // The word and the languages are bound directly and need no conversion; the index and the
    // timeout are kept as text for a check of their own.
    TranslateOptions translation;
    std::optional<std::string> database, endpoint, timeout, removeIndex;
    translateCommand
        ->add_option("--db", database,
                     "the language database (default: LanguageDB/LanguageDatabase.json of the pack)")
        ->type_name("PATH");
    translateCommand
        ->add_option("--endpoint", endpoint,
                     "the translation endpoint's base address (default $OVERMATCH_TRANSLATION_ENDPOINT)")
        ->type_name("URL");
    CLI::App* newCommand =
        translateCommand->add_subcommand("new", "create an empty database (source language English)");
    CLI::App* addCommand = translateCommand->add_subcommand(
        "add", "add a text to translate: WORD [LANGUAGE...] (default: all sixteen)");
    // WORD is declared before LANGUAGE, and positionals are filled in that order: `add hello
    // French fr` gives the word "hello" and two languages.
    addCommand->add_option("WORD", translation.word, "the source text, in lower case")->required();
    addCommand->add_option("LANGUAGE", translation.languages,
                           "a language's name or code (French, fr, zh-CN)");
    CLI::App* removeCommand = translateCommand->add_subcommand("remove", "remove the entry at INDEX");
    // The parser only makes sure that an index is given; that it is a number is checked after the
    // parse.
    removeCommand->add_option("INDEX", removeIndex, "the entry's index, as list shows it")->required();
    CLI::App* listCommand =
        translateCommand->add_subcommand("list", "print every entry and whether it is translated");
    CLI::App* runCommand =
        translateCommand->add_subcommand("run", "translate every pending entry at the endpoint");
    runCommand->add_option("--timeout", timeout, "the most seconds one request may take (default 30)")
        ->type_name("SECONDS");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 reports --help and --version through this exception too. Its exit function prints
        // the text and returns 0 for those; every other code of the parser's becomes kExitUsage,
        // so callers see one status for a wrong command line.
        const int status = app.exit(e, out, err);
        return status == 0 ? kExitOk : kExitUsage;
    }

    // Prints the refusal and returns the status, so that a check can refuse and leave in one
    // statement.
    auto usage = [&](const std::string& message) {
        err << "overmatch: " << message << "\nRun with --help for more information.\n";
        return kExitUsage;
    };
    // get_subcommands lists the commands that were parsed. When it is empty the stray word stood
    // where a command belongs, as in `overmatch paly`; otherwise it is one word too many, as in
    // `overmatch play now`.
    if (!stray.empty()) {
        return app.get_subcommands().empty()
                   ? usage(fmt::format(
                         "unknown command {}; expected play, autoplay, serve, profile, content or translate",
                         QuoteForTerminal(stray[0])))
                   : usage(fmt::format("unexpected argument {}", QuoteForTerminal(stray[0])));
    }
    if (!profileStray.empty()) {
        // Neither command takes arguments, so after one of them the word is called unexpected; it
        // would mislead to call it an unknown command when the command was understood.
        for (const CLI::App* sub : {showCommand, resetCommand}) {
            if (sub->parsed()) {
                return usage(fmt::format("unexpected argument {}: profile {} takes none",
                                         QuoteForTerminal(profileStray[0]), sub->get_name()));
            }
        }
        return usage(fmt::format("unknown profile command {}; expected show, reset or set",
                                 QuoteForTerminal(profileStray[0])));
    }
    if (!contentStray.empty()) {
        // The check command takes the first word as its directory, so a stray word here is at
        // least the second one.
        if (checkCommand->parsed()) {
            return usage(fmt::format("unexpected argument {}: content check takes one directory at most",
                                     QuoteForTerminal(contentStray[0])));
        }
        return usage(
            fmt::format("unknown content command {}; expected check", QuoteForTerminal(contentStray[0])));
    }
    if (!translateStray.empty()) {
        return usage(fmt::format("unknown translate command {}; expected new, add, remove, list or run",
                                 QuoteForTerminal(translateStray[0])));
    }
    // An empty path is refused here, as it would otherwise look the same as no path; HostOptions
    // keeps its default when the flag is absent.
    if (profile) {
        if (profile->empty()) return usage("--profile needs a path");
        host.profile = *profile;
    }
    if (content) {
        if (content->empty()) return usage("--content needs a directory");
        host.content = *content;
    }
    // The seed covers the full unsigned 64-bit range, so it has its own parser and not the int one
    // used for the other whole numbers.
    if (seed) {
        auto value = ParseUnsigned(*seed);
        if (!value)
            return usage(
                fmt::format("--seed {} is not a whole number from 0 to 2^64-1", QuoteForTerminal(*seed)));
        host.seed = *value;
    }

    if (playCommand->parsed()) {
        // Zero is refused along with negative rates, since a frame lasts one second divided by the
        // rate.
        if (frameRate) {
            auto value = ParseFiniteDouble(*frameRate);
            if (!value || *value <= 0) {
                return usage(fmt::format("--frame-rate {} is not a number of frames per second above 0",
                                         QuoteForTerminal(*frameRate)));
            }
            play.frameRate = *value;
        }
        if (matchType) {
            // Parse gives nothing for a word that is no match size, and that is told apart from an
            // absent flag because this runs only when the flag was given.
            play.matchType = PvPMatchChoice::Parse(*matchType);
            if (!play.matchType) {
                return usage(fmt::format("--match-type {} is not a match size: expected 2v2, 3v3, 4v4 or 5v5",
                                         QuoteForTerminal(*matchType)));
            }
        }
        play.scene = scene;
        if (script) play.script = *script;
        if (events) play.events = *events;
        // Play counts as interactive only when its commands really come from a terminal: a script
        // turns that off even if standard input is one.
        return RunPlay(host, play, in, inIsTerminal && !play.script, out, err);
    }
    if (autoplayCommand->parsed()) {
        if (!autoplayStray.empty())
            return usage(fmt::format("unexpected argument {}", QuoteForTerminal(autoplayStray[0])));
        // The campaign is handled first and returns, so everything after this block can take it
        // that --campaign was not given.
        if (autoplayCampaign) {
            if (autoplayMatch) return usage("autoplay takes --match or --campaign, not both");
            CampaignAutoplayOptions campaign;
            std::string usageProblem;
            // An absent flag passes and leaves the value unset, which later means both stories or
            // every level. A given one must lie within the bounds, both included: for --story, 1
            // and 2 pass, while 0, 3 and "one" fail and fill usageProblem.
            const auto number = [&](const std::optional<std::string>& word, std::string_view flag, int low,
                                    int high, std::optional<int>& value) {
                if (!word) return true;
                value = ParseInt(*word);
                if (value && *value >= low && *value <= high) return true;
                usageProblem = fmt::format("{} {} is not a number from {} to {}", flag,
                                           QuoteForTerminal(*word), low, high);
                return false;
            };
            // Kept apart from campaign.seeds, a plain int that already holds its default and so
            // could not show whether the flag was given. The checks below stop at the first bad
            // flag, so the message is about that one.
            std::optional<int> seeds;
            if (!number(autoplayStory, "--story", 1, 2, campaign.story) ||
                !number(autoplayLevel, "--level", 1, kLevelsPerStory, campaign.level) ||
                !number(autoplaySeeds, "--seeds", 1, 1000, seeds))
                return usage(usageProblem);
            // Only the table plays a level more than once: seeds without it would be ignored.
            if (seeds && !autoplayTable) return usage("--seeds goes with --table");
            // Without the flag, the default number of seeds in CampaignAutoplayOptions stays.
            if (seeds) campaign.seeds = *seeds;
            if (autoplayDifficulty) {
                const std::optional<int> difficulty = ParseDifficulty(*autoplayDifficulty);
                if (!difficulty) {
                    return usage(
                        fmt::format("--difficulty {} is not a difficulty: expected easy, medium, hard "
                                    "or impossible",
                                    QuoteForTerminal(*autoplayDifficulty)));
                }
                campaign.difficulty = *difficulty;
            }
            campaign.table = autoplayTable;
            return RunCampaignAutoplay(host, campaign, out, err);
        }
        // Refused, not ignored: otherwise `autoplay --level 3` would start a whole-game session
        // and the level would be dropped without a word.
        if (autoplayStory || autoplayLevel || autoplayDifficulty || autoplayTable || autoplaySeeds)
            return usage("--story, --level, --difficulty, --table and --seeds go with --campaign");
        AutoplayOptions autoplay;
        // Returns an exit status when the value is bad and nothing when it is good or absent, the
        // reverse of what `if (auto bad = ...)` might suggest at first sight. Only a lower bound
        // is checked: with `least` 1, "0" is refused and "1" is stored.
        const auto count = [&](const std::optional<std::string>& text, std::string_view flag, int least,
                               std::optional<int>& into) -> std::optional<int> {
            if (!text) return std::nullopt;
            const auto value = ParseInt(*text);
            if (!value || *value < least) {
                return usage(fmt::format("{} {} is not a whole number of at least {}", flag,
                                         QuoteForTerminal(*text), least));
            }
            into = *value;
            return std::nullopt;
        };
        if (auto bad = count(autoplaySessions, "--sessions", 1, autoplay.sessions)) return *bad;
        if (auto bad = count(autoplayJobs, "--jobs", 1, autoplay.jobs)) return *bad;
        if (auto bad = count(autoplaySteps, "--steps", 1, autoplay.steps)) return *bad;
        // Steps are counted from 0, so this is the one count that may be zero.
        if (auto bad = count(autoplayFrom, "--from", 0, autoplay.from)) return *bad;
        if (autoplayReport) autoplay.report = *autoplayReport;
        if (autoplaySessionDir) autoplay.sessionDirectory = *autoplaySessionDir;
        // An empty scene is how RunAutoplay recognises a session run, so an empty --match has to
        // be stopped here or it would start sessions in place of a match.
        if (autoplayMatch && autoplayMatch->empty()) return usage("autoplay --match needs a SCENE");
        if (autoplayMatch) autoplay.scene = *autoplayMatch;
        // An unset type leaves the size to the scene.
        if (autoplayType) {
            autoplay.matchType = PvPMatchChoice::Parse(*autoplayType);
            if (!autoplay.matchType) {
                return usage(fmt::format("--type {} is not a match size: expected 2v2, 3v3, 4v4 or 5v5",
                                         QuoteForTerminal(*autoplayType)));
            }
        }
        if (autoplaySide) {
            // The words are checked before the choice below, which takes everything but "anti" for
            // the terrorists.
            if (*autoplaySide != "anti" && *autoplaySide != "terror") {
                return usage(fmt::format("--side {} is not a side: expected anti or terror",
                                         QuoteForTerminal(*autoplaySide)));
            }
            autoplay.side = *autoplaySide == "anti" ? PlayerPrefsManager::AntiTerroristsSide
                                                    : PlayerPrefsManager::TerroristsSide;
        }
        return RunAutoplay(host, autoplay, out, err);
    }
    if (serveCommand->parsed()) {
        if (!serveStray.empty())
            return usage(fmt::format("unexpected argument {}", QuoteForTerminal(serveStray[0])));
        ServeOptions serve;
        if (port) {
            auto value = ParseInt(*port);
            // 65535 is the highest TCP port. 0 is let through on purpose, as it asks for a free
            // port.
            if (!value || *value < 0 || *value > 65535)
                return usage(fmt::format("--port {} is not a port from 0 to 65535", QuoteForTerminal(*port)));
            serve.port = *value;
        }
        if (webDirectory) {
            // As with the shared paths, an empty name is refused so that it cannot pass for an
            // absent flag.
            if (webDirectory->empty()) return usage("--web needs a directory");
            serve.web = *webDirectory;
        }
        return RunServe(host, serve, out, err);
    }
    // A parent counts as parsed whenever one of its nested commands is, so show, reset and set
    // must be tested before profile itself.
    if (showCommand->parsed()) return RunProfileShow(host, out, err);
    if (resetCommand->parsed()) return RunProfileReset(host, out, err);
    if (setCommand->parsed())
        return RunProfileSet(host, setArguments[0], setArguments[1], setArguments[2], out, err);
    // Gets here only when profile was named without one of its commands.
    if (profileCommand->parsed()) return usage("profile needs a command: show, reset or set");
    if (checkCommand->parsed()) {
        // Stays unset when no DIR was given, which leaves the choice of pack to --content or to
        // the search nearby.
        std::optional<std::filesystem::path> directory;
        if (checkDirectory) directory = *checkDirectory;
        return RunContentCheck(host, directory, out, err);
    }
    // The check command has already returned, so here content stood alone.
    if (contentCommand->parsed()) return usage("content needs a command: check");
    if (translateCommand->parsed()) {
        // Pairs each nested command with its action, so a new one needs a row here besides its
        // declaration above; without the row it would be answered as if no command had been named.
        const std::pair<CLI::App*, TranslateOptions::Action> actions[] = {
            {newCommand, TranslateOptions::Action::New},
            {addCommand, TranslateOptions::Action::Add},
            {removeCommand, TranslateOptions::Action::Remove},
            {listCommand, TranslateOptions::Action::List},
            {runCommand, TranslateOptions::Action::Run}};
        const auto* chosen = std::find_if(std::begin(actions), std::end(actions),
                                          [](const auto& a) { return a.first->parsed(); });
        // The search ends at the end of the table when translate was named without a command.
        if (chosen == std::end(actions))
            return usage("translate needs a command: new, add, remove, list or run");
        translation.action = chosen->second;
        if (database) {
            if (database->empty()) return usage("--db needs a path");
            translation.db = *database;
        }
        // Passed on as it is, unset included, so that the code behind it can still tell whether
        // the flag was given.
        translation.endpoint = endpoint;
        if (removeIndex) {
            auto value = ParseInt(*removeIndex);
            // Only the form is checked here, as the number of entries is not known before the
            // database is read.
            if (!value)
                return usage(fmt::format("translate remove: {} is not an entry's index",
                                         QuoteForTerminal(*removeIndex)));
            translation.index = *value;
        }
        if (timeout) {
            auto value = ParseFiniteDouble(*timeout);
            // A request must be given some time, so zero is refused as well as negative numbers.
            if (!value || *value <= 0)
                return usage(fmt::format("--timeout {} is not a number of seconds above 0",
                                         QuoteForTerminal(*timeout)));
            translation.timeoutSeconds = *value;
        }
        // Standard output is asked directly whether it is a terminal, since `out` is only a stream
        // and cannot say.
        return RunTranslate(host, translation, isatty(STDOUT_FILENO) == 1, out, err);
    }
    // Each command's branch above returns, so this is reached only when no command was given, for
    // example with `overmatch --json` alone.
    return usage("a command is needed: play, autoplay, serve, profile, content or translate");
}

}  // namespace overmatch
