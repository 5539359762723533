/*
 * Serves one section of an ini file through a profile object and turns failures into messages for
 * the user. open() comes first: it looks at the file on disk and may put the shipped one in its
 * place; read() and write() then go through profile_. The flag told_ links these steps: an
 * unreadable file or a failed write sets it, a successful write clears it, and tell() stays silent
 * while it is set.
 */
#include "folders/settings_file.h"

namespace folders {
namespace {

constexpr std::string_view kSection = "params";

}  // namespace

SettingsFile::SettingsFile(core::FileSystem& files, const ProgramFolder& folder,
                           ProblemReporter& problems)
    : files_(files),
      profile_(files, folder.settingsFile()),
      shipped_(folder.shippedSettingsFile()),
      problems_(problems) {}

void SettingsFile::open(MissingSettings missing) {
  const core::FileContent content = files_.readFile(path());
  if (content.state == core::FileContent::State::Unreadable) {
    const std::string shown = path().string();
    problems_.reportProblem("Не удалось прочитать файл настроек " + shown +
                            "; он не будет изменён.\r\nThe settings file " + shown +
                            " could not be read (" + content.reason +
                            "). It is left as it is: changed settings hold until the program "
                            "ends.");
    // Set here because this message takes the place of the one from tell(): failed writes that
    // follow then add no second message.
    told_ = true;
    return;
  }
  if (content.state != core::FileContent::State::Missing ||
      missing != MissingSettings::WriteShipped || shipped_.empty()) {
    return;
  }
  // If the shipped file yields no bytes, nothing is written and no message goes out; only a failed
  // write is told.
  if (const auto initial = files_.readBytes(shipped_)) {
    if (const core::FileStatus written = files_.writeFile(path(), *initial); !written) {
      tell(written.reason());
    }
  }
}

std::string SettingsFile::problem() const {
  // Reads the disk anew at each call, so the answer can differ from what open() found.
  const core::FileContent content = files_.readFile(path());
  const std::string shown = path().string();
  switch (content.state) {
    case core::FileContent::State::Missing:
      return shown + " is missing";
    case core::FileContent::State::Unreadable:
      return shown + " cannot be read (" + content.reason + ")";
    case core::FileContent::State::Read:
      break;
  }
  if (!profile_.hasSection(kSection)) return shown + " has no section [params]";
  return {};
}

std::string SettingsFile::read(std::string_view key) const { return profile_.read(kSection, key); }

bool SettingsFile::write(std::string_view key, std::string_view value) {
  const core::FileStatus written = profile_.write(kSection, key, value);
  if (written) {
    told_ = false;
    return true;
  }
  tell(written.reason());
  return false;
}

void SettingsFile::tell(const std::string& reason) {
  if (told_) return;
  told_ = true;
  const std::string shown = path().string();
  problems_.reportProblem("Не удалось записать файл настроек " + shown +
                          "\r\nCould not write the settings file " + shown + " (" + reason +
                          "). Changed settings hold until the program ends.");
}

}  // namespace folders
