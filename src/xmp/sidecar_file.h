#pragma once

#include <functional>

#include "platform/open_folder.h"
#include "platform/paths.h"
#include "xmp/sidecar_text.h"

namespace grove {

/// Sidecars hold kilobytes; a long edit history may take a few hundred, and the 200,000 keywords that some programs
/// write take 8 MB. Nothing larger is read: a stranger's file of gigabytes, even a sparse one that takes no space on
/// the disk, would take twice that in memory.
inline constexpr std::size_t kLargestSidecar = std::size_t{16} << 20;

/// For "a.jpg", the first of these names that is taken: "a.jpg.xmp", "a.jpg.XMP", "a.xmp", "a.XMP".
std::optional<Path> find_sidecar_path(const Path& media_file);

/// The sidecar of the file `media_name` in `folder`, found and read through the folder held open. None without a
/// sidecar, for one that is a link or no regular file, and when it cannot be opened or read as UTF-8 text. Fails for
/// one larger than `kLargestSidecar`, which it does not read. Any thread.
std::optional<SidecarData> read_sidecar(const OpenFolder& folder, const Path& media_name);

/// The same for a file in a folder none of whose parts is a link.
std::optional<SidecarData> read_sidecar(const Path& media_file);

/// Fails, with the user's sentence, for what an existing sidecar holds that the caller will not take as it reads it
/// (`sidecar` names it). A sidecar that it refuses is left as it is.
using SidecarVetting = std::function<void(const SidecarData& held, const Path& sidecar)>;

/// Merges `data` into the sidecar of the file `media_name` in `folder`, or creates one, and answers its path. The
/// sidecar is found, read, written and named through the folder held open, and a link in its place is not followed. A
/// sidecar that cannot be read or merged, is larger than `kLargestSidecar` or is refused by `vet`, is another
/// program's work: it keeps its bytes and the call fails. Two calls for one file must not overlap.
Path write_sidecar_file(const OpenFolder& folder, const Path& media_name, const SidecarData& data,
                        const SidecarVetting& vet = {});

/// The same for a file in a folder none of whose parts is a link.
Path write_sidecar_file(const Path& media_file, const SidecarData& data);

/// Removes the temporary files that writes of sidecars in `folder` left when their process died, and nothing else.
/// Never fails.
void remove_abandoned_sidecar_files(const OpenFolder& folder);

}  // namespace grove
