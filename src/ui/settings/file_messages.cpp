/*
 * Turns a FileError into English messages for the user. Write failures with a bad character get
 * their own sentence. Other write failures take a why-clause and an action from writeExplanation,
 * framed by what became of the old file, with a note added if a temporary file may be left behind.
 * Read failures join a fixed head to a clause chosen by cause. Causes with no text of their own
 * fall back to systemErrorText of the system error.
 */
#include "ui/settings/file_messages.h"

#include "model/config_file_reader.h"
#include "model/config_file_writer.h"
#include "model/file_system.h"
#include "model/utf8.h"
#include "ui/settings/settings_fields.h"

namespace qx {
namespace {

// Quotes inside the text are not escaped.
std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

std::string mebibytes(std::size_t bytes) {
    // This gives whole mebibytes, rounded down: 3,670,016 bytes gives "3 MiB", and anything under
    // 1 MiB gives "0 MiB".
    return std::to_string(bytes >> 20) + " MiB";
}

// Why a write failed, as the middle of a sentence, and what to do about it.
struct Explanation {
    // A lowercase clause with no final period; callers add ". " after it.
    std::string why;
    std::string action;
};

// Causes that arise only on reads, or that are handled elsewhere, break out to the system error
// text.
Explanation writeExplanation(const FileError& error) {
    const std::string folder = quoted(error.folder);
    switch (error.cause) {
        case FileCause::FolderMissing:
            return {"the folder " + folder + " does not exist or its drive is not ready",
                    "Check the Path and that the card is inserted."};
        case FileCause::FileMissing:
        // On a write, a file or folder that changed during the write is put down to another
        // writer.
        case FileCause::FolderChanged:
            return {"another program changed the folder " + folder +
                        " while the file was written (a second "
                        "\"Generate\" at the same time?)",
                    "Press \"Generate\" again."};
        case FileCause::NoPermission:
            return {"there is no permission to write in the folder " + folder, "Choose another folder."};
        case FileCause::ReadOnlyDisk:
            return {"the folder " + folder + " is on a read-only disk or card",
                    "Remove the write protection or choose another folder."};
        case FileCause::ReadOnlyFile:
            return {"the file is read-only", "Clear its read-only setting or choose another folder."};
        case FileCause::NotAFile:
            return {"it is not an ordinary file", "Choose another folder."};
        case FileCause::IsFolder:
            return {"a folder of that name is in the way", "Choose another folder."};
        case FileCause::DiskFull:
            return {"the disk is full", "Free some space on it and try again."};
        case FileCause::FolderFull:
            return {"the folder " + folder +
                        " cannot hold another file (the top folder of a FAT card has room for a "
                        "fixed number of entries only)",
                    "Delete some files from that folder, or choose a folder inside it."};
        case FileCause::InvalidName:
            return {"this is not a valid file name", "Check the Path."};
        case FileCause::CardFailed:
            return {"the card could not be written; it may have been removed or be faulty",
                    "Check the card, put it back in and press \"Generate\" again."};
        case FileCause::CardGone:
            return {"the card or drive that holds the folder " + folder + " is no longer there",
                    "Put the card back in and press \"Generate\" again."};
        case FileCause::Busy:
            return {"another program holds the file open", "Close it and try again."};
        case FileCause::LinkLoop:
            return {"the Path leads through a loop of symbolic links", "Check the Path."};
        case FileCause::TooLarge:
        case FileCause::TooFewLines:
        case FileCause::ForeignFormat:
        case FileCause::BadCharacter:
        case FileCause::Other:
            break;
    }
    // The fallback for every cause that breaks out of the switch.
    return {systemErrorText(error.systemError), "Check the card and try again."};
}

std::string characterFailure(const FileError& error) {
    // With no offending character recorded, the detail text is used as it is.
    if (error.character.empty()) return error.detail;
    std::size_t pos = 0;
    // Only the first code point is decoded; bytes that do not decode are named as U+FFFD.
    return "the character " + quoted(error.character) + " (" +
           codePointName(decodeUtf8(error.character, pos).value_or(U'\uFFFD')) + ") is not in code page " +
           std::to_string(error.codePage);
}

}  // namespace

// These four fields get the server or sender they belong to added after the quoted label; every
// other field is named by its quoted label alone.
std::string fieldNameInMessages(SettingsField field) {
    std::string name = quoted(std::string(fieldLabel(field)));
    if (field == &SettingsRecord::Port) return name + " of the MMS server";
    if (field == &SettingsRecord::ePort) return name + " of the mail server";
    if (field == &SettingsRecord::Sender) return name + " of the mail sender";
    if (field == &SettingsRecord::Password) return name + " of the mail server";
    return name;
}

std::string writeFailureMessage(const FileError& error) {
    // A bad character is reported before any file is touched in this message, so the old file's
    // fate and leftover are not mentioned.
    if (error.cause == FileCause::BadCharacter) {
        return "The field " + fieldNameInMessages(error.field) + " cannot be written: " + characterFailure(error) +
               ". Remove or replace that character and try again.";
    }
    const Explanation explanation = writeExplanation(error);
    const std::string file = quoted(error.file);
    std::string message;
    // The old file's fate decides whether the message says the old file, the new one, neither, or
    // an unknown one is on the card.
    switch (error.oldFile) {
        case OldFileFate::Untouched:
            message = "Cannot write " + file + ": " + explanation.why + ". " + explanation.action;
            break;
        case OldFileFate::Unknown:
            // The card failed while the replacement was under way: say so rather than pretend either way.
            message = "The card may not hold the new " + file + ": " + explanation.why +
                      ". It may still hold the old file, the new one, or neither. " + explanation.action;
            break;
        case OldFileFate::Kept:
            message = "Cannot write " + file + ": " + explanation.why + ". The old file is still in place. " +
                      explanation.action;
            break;
        case OldFileFate::Replaced:
            message = "The new " + file +
                      " is in place, but the system reported a failure as it was put there: " + explanation.why +
                      ". Press \"Generate\" again to be sure that the card keeps it.";
            break;
        case OldFileFate::Gone:
            message = "The card now holds no " + file + ": " + explanation.why + ".";
            // This returns early because the leftover is then the file holding the new settings,
            // not litter, so the temporary-file note below would contradict it.
            if (error.leftoverHoldsNew) {
                return message + " The new settings are kept in " + quoted(error.leftover) + " (renamed to " +
                       std::string(kConfigurationFileName) + " it serves as it is). " + explanation.action;
            }
            message += " " + explanation.action;
            break;
    }
    // Every fate except the early return above adds this note whenever a leftover name is set.
    if (!error.leftover.empty()) {
        message += " A temporary file " + quoted(error.leftover) +
                   " may be left in the folder; the next "
                   "\"Generate\" removes it.";
    }
    return message;
}

std::string readFailureMessage(const FileError& error) {
    // Each read message is a whole sentence, with any action written into the clause itself.
    const std::string head = "Cannot read " + quoted(error.file) + ": ";
    switch (error.cause) {
        case FileCause::FileMissing:
            return head + "the file does not exist in the folder " + quoted(error.folder) + ".";
        case FileCause::FolderMissing:
            return head + "the folder " + quoted(error.folder) +
                   " does not exist or its drive is not ready. Check the name and that the card is inserted.";
        case FileCause::NoPermission:
            return head + "there is no permission to read it.";
        case FileCause::IsFolder:
            return head + "it is a folder, not a file.";
        case FileCause::NotAFile:
            return head + "it is not an ordinary file (a pipe or a device), so it is not read.";
        case FileCause::TooLarge:
            return head + "the lines that are needed are longer than " + mebibytes(error.limit) +
                   ", so it is not a file written for the camera.";
        case FileCause::TooFewLines:
            // The count takes "line" only when it is exactly 1, so 0 gives "0 lines".
            return head + "it has " + std::to_string(error.line) + (error.line == 1 ? " line" : " lines") +
                   ", but a configuration file has " + std::to_string(kConfigurationLineCount) + ".";
        case FileCause::ForeignFormat:
            return head + "it is not in the camera's format: " + error.detail + ".";
        case FileCause::BadCharacter:
            return head + "line " + std::to_string(error.line) + " cannot be read: " + error.detail + ".";
        case FileCause::CardFailed:
            return head +
                   "the card could not be read; it may have been removed or be faulty. Check the card, put "
                   "it back in and try again.";
        case FileCause::CardGone:
            return head + "the card or drive that holds it is no longer there. Put the card back in and try again.";
        case FileCause::Busy:
            return head + "another program holds the file open. Close it and try again.";
        case FileCause::LinkLoop:
            return head + "the name leads through a loop of symbolic links. Check the name.";
        case FileCause::InvalidName:
            return head + "this is not a valid file name. Check the name.";
        case FileCause::FolderChanged:
        case FileCause::ReadOnlyDisk:
        case FileCause::ReadOnlyFile:
        case FileCause::DiskFull:
        case FileCause::FolderFull:
        case FileCause::Other:
            break;
    }
    // Causes that only arise on writes, and Other, fall back to the system's error text.
    return head + systemErrorText(error.systemError) + ".";
}

}  // namespace qx
