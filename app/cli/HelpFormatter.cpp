/*
 * Adjusts the parser's stock help in three places: the whole page, the usage line and the note
 * after an option's name. The page is still built by the base class, and a subcommand's page then
 * gets the root command's flags added at its end.
 */
#include "cli/HelpFormatter.h"

#include <sstream>

namespace overmatch {

std::string HelpFormatter::make_help(const CLI::App* app, std::string name, CLI::AppFormatMode mode) const {
    std::string help = CLI::Formatter::make_help(app, name, mode);
    const CLI::App* root = app->get_parent();
    // The root's own page already lists its flags, and Sub mode renders a command as an entry
    // inside another page, so neither gets the extra group.
    if (mode == CLI::AppFormatMode::Sub || !root) return help;
    while (root->get_parent()) root = root->get_parent();
    // Options with an empty group are the hidden ones. The root's help flag is left out as well.
    const auto shared = root->get_options([root](const CLI::Option* option) {
        return option->nonpositional() && !option->get_group().empty() && option != root->get_help_ptr();
    });
    if (shared.empty()) return help;
    // The base ends with a blank line; the shared flags go before it.
    if (help.ends_with("\n\n")) help.pop_back();
    return help + make_group("Flags of every command (before or after it)", false, shared) + "\n";
}

std::string HelpFormatter::make_usage(const CLI::App* app, std::string name) const {
    std::ostringstream out;
    out << "Usage: " << name;
    if (!app->get_options([](const CLI::Option* option) { return option->nonpositional(); }).empty())
        out << " [OPTIONS]";
    for (const CLI::Option* positional : app->get_options([](const CLI::Option* option) {
             return option->get_positional() && !option->get_group().empty();
         })) {
        // A required positional prints as `DIR`, an optional one as `[DIR]`.
        const std::string word = positional->get_name(true, false);
        out << ' ' << (positional->get_required() ? word : "[" + word + "]");
    }
    if (!app->get_subcommands(
                [](const CLI::App* sub) { return !sub->get_disabled() && !sub->get_name().empty(); })
             .empty())
        out << (app->get_require_subcommand_min() == 0 ? " [COMMAND]" : " COMMAND");
    out << '\n';
    return out.str();
}

std::string HelpFormatter::make_option_opts(const CLI::Option* option) const {
    // Replaces the base's type and count for positionals; flags keep the base's text.
    if (option->get_positional()) return option->get_required() ? " (required)" : "";
    return CLI::Formatter::make_option_opts(option);
}

}  // namespace overmatch
