/*
 * Turns a content folder into archives of resources and bundles, a manifest and PNG pictures.
 * `PackContent` runs the steps in an order they depend on: resources are packed and loaded first,
 * bundles are gathered in memory and given their extra sprites, and they are written before the
 * pictures, which may load them back from the output. All files go through one `OutputTree`, which
 * leaves alone those that are up to date. Faulty sources end the run with an exception.
 */
#include "tools/packer/packer.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "platform/assets/archive.h"
#include "platform/assets/bundle.h"
#include "platform/assets/bundle_manifest.h"
#include "platform/base/crypto.h"
#include "platform/base/encoding.h"
#include "platform/render/picture.h"
#include "tools/packer/output_tree.h"

namespace lumora {
namespace {

struct SourceFile {
  std::string origin;  // For messages.
  std::string contents;
};

// By path in the archive.
using Sources = std::map<std::string, SourceFile>;
// By name.
using Bundles = std::map<std::string, Sources>;

void Gather(Sources& sources, const std::string& folder, const std::string& prefix = "") {
  for (const std::string& path : files::ListFilesBelow(folder)) {
    // Skips hidden files and all that lies in hidden folders, at the top (`.cache/a`) or deeper
    // (`a/.b/c`).
    if (path.starts_with('.') || path.find("/.") != path.npos) continue;
    const std::string origin = folder + "/" + path;
    const auto contents = files::Read(origin);
    if (!contents) throw Fault(origin + ": cannot be read");
    // Two folders can feed one archive: `resources/kit/a.json` and `kit/a.json` would both be
    // named `kit/a.json`. `try_emplace` keeps the first, and the second is a fault.
    if (!sources.try_emplace(prefix + path, origin, *contents).second)
      throw Fault(fmt::format("{}: the name {}{} is taken", origin, prefix, path));
  }
}

Json Parse(const SourceFile& file) {
  std::string error;
  const auto json = Json::Parse(file.contents, Json::Comments::Allow, &error);
  if (!json) throw Fault(file.origin + ": " + error);
  return *json;
}

std::map<std::string, std::string> CheckedEntries(const Sources& sources) {
  std::map<std::string, std::string> entries;
  for (const auto& [path, file] : sources) {
    // Parsed only to find errors; the text goes into the archive as written, comments included.
    if (path.ends_with(".json")) Parse(file);
    entries[path] = file.contents;
  }
  return entries;
}

void PackArchive(OutputTree& tree, const std::string& target, const Sources& sources) {
  // The sources are a sorted map, so the same files give the same recipe. The size before each
  // file's contents marks where they end, so text cannot pass for the start of another file.
  std::string recipe;
  for (const auto& [path, file] : sources)
    recipe += fmt::format("{} {} {}", path, file.contents.size(), file.contents);
  // The JSON check runs inside `make`, so only for an archive that is out of date. One that fails
  // it gets no stamp and is checked again on the next run.
  tree.Produce(target, recipe, [&] { return Archive::Pack(CheckedEntries(sources)); });
}

// The games that the content holds, found by folder so that a game or an edition added edits no
// list: the bundle "slot_N" is game N, and where its machine's template names the class of a
// high-roller edition, it also has that edition. The client's catalogue is made of these.
SourceFile SlotBundles(const std::string& content) {
  constexpr std::string_view kPrefix = "slot_";
  std::vector<int> games;
  std::vector<int> editions;
  for (const std::string& name : files::ListFolders(content + "/bundles")) {
    if (!name.starts_with(kPrefix)) continue;
    int game = 0;
    const char* end = name.data() + name.size();
    const auto [stop, error] = std::from_chars(name.data() + kPrefix.size(), end, game);
    // The whole rest of the name must be a number from 1 up: `slot_12` gives 12, while `slot_x`
    // fails to parse, `slot_4b` stops at the "b", `slot_0` is too small and a number beyond `int`
    // reports an error.
    if (error != std::errc() || stop != end || game < 1) continue;
    games.push_back(game);
    const std::string machine =
        fmt::format("{}/bundles/{}/{}.json", content, name, kSlotMachineTemplate);
    // A game without this file is still listed, but has no edition.
    if (const std::optional<std::string> text = files::Read(machine)) {
      const Json source = Parse({.origin = machine, .contents = *text});
      if (source["params"].Has(kHighRollerClassParam)) editions.push_back(game);
    }
  }
  // Sorts by number: as text, `slot_12` would come before `slot_3`.
  std::ranges::sort(games);
  std::ranges::sort(editions);
  const Json list = JsonObject{{"games", Json(games)}, {"highRoller", Json(editions)}};
  return {.origin = content + "/bundles", .contents = list.DumpIndented()};
}

void PackResources(OutputTree& tree, const std::string& content, const PackedContent& output) {
  Sources sources;
  Gather(sources, content + "/resources");
  Gather(sources, content + "/kit", "kit/");
  const std::string listName = std::string(kSlotBundlesName) + ".json";
  if (sources.contains(listName))
    throw Fault(sources[listName].origin + ": the packer writes this list of the games");
  // Being one of the sources, the list is part of the archive's recipe, so a new game or edition
  // makes the resources out of date.
  sources[listName] = SlotBundles(content);
  PackArchive(tree, output.ResourcesFile(), sources);
}

std::vector<std::string> Dependencies(const Sources& bundle, const Bundles& all) {
  const auto found = bundle.find(std::string(Bundle::kSettingsName) + ".json");
  // A bundle needs no settings file, but one that has it must list its dependencies, even if the
  // list is empty.
  if (found == bundle.end()) return {};
  const Json settings = Parse(found->second);
  const Json& listed = settings["dependencies"];
  if (!listed.IsArray()) throw Fault(found->second.origin + ": expected a list of dependencies");

  std::vector<std::string> names;
  for (const Json& name : listed.Items()) {
    if (!all.contains(name.AsString()))
      throw Fault(fmt::format("{}: there is no bundle {}", found->second.origin, name.Dump()));
    names.push_back(name.AsString());
  }
  return names;
}

Bundles GatherBundles(const std::string& content) {
  Bundles bundles;
  // Indexing creates the entry, so a folder without files still becomes a bundle.
  for (const std::string& name : files::ListFolders(content + "/bundles"))
    Gather(bundles[name], content + "/bundles/" + name);
  return bundles;
}

Library LibraryOf(const std::string& name, const Sources& sources) {
  return Library(name, FilesInMemory(CheckedEntries(sources)));
}

// Adds the "sprites" that image files list to the bundles' sheets, which are thus no shared lists.
void AddSprites(Bundles& bundles, Library& images) {
  for (const std::string& file : images.Names()) {
    const Json document = images.Document(file);
    if (!document.Has("sprites")) continue;
    const std::string& ownName = document["bundle"].AsString();
    // Built from the sources in memory, as the bundles are not packed yet. It is a copy taken for
    // each image file: it holds sprites that earlier files added, but not those added in the loop
    // below. Without a known bundle it is empty.
    Library own = LibraryOf(ownName, bundles.contains(ownName) ? bundles[ownName] : Sources());
    const ReadContext context{.library = &own, .where = images.Name() + "/" + file + ".json"};

    for (const Json& item : document["sprites"].Items()) {
      const auto bundle = bundles.find(item["bundle"].AsString());
      const std::string path = item["sheet"].AsString() + ".json";
      if (bundle == bundles.end() || !bundle->second.contains(path))
        context.Expected("a bundle and one of its sheets", item);
      // Changes the copy in memory, from which the archive and its recipe are made; the
      // hand-written sheet stays as it is.
      SourceFile& sheet = bundle->second[path];
      sheet.contents =
          Parse(sheet).Set(item["name"].AsString(), context.Follow(item["picture"])).DumpIndented();
    }
  }
}

void PackBundles(OutputTree& tree, const Bundles& bundles, const PackedContent& output) {
  BundleManifest manifest;
  for (const auto& [name, sources] : bundles) {
    const std::string target = output.BundleFolder() + "/" + name;
    PackArchive(tree, target, sources);
    // Hashes the file in the output folder, so the archive must be produced first. This works the
    // same when it was up to date and not written again.
    manifest.Add(name, ToHex(crypto::Sha256(files::Read(target).value())),
                 Dependencies(sources, bundles));
  }
  // Packed after the loop because it holds the hash of each bundle: a change to one changes the
  // manifest's recipe too.
  PackArchive(tree, output.BundleFolder() + "/" + PackedContent::kManifestName,
              {{std::string(BundleManifest::kAssetName) + ".json",
                {.contents = manifest.ToJson().DumpIndented()}}});
}

// Calls `use` with the name, below the image folder, and the picture of all that a file describes.
template <class Use>
void ForEachPicture(Library& images, const std::string& name, const PackedContent& output,
                    Use use) {
  const Json document = images.Document(name);
  // Held until the function returns, since `context` keeps only a plain pointer to it.
  const std::shared_ptr<Bundle> bundle =
      document.Has("bundle") ? output.LoadBundle(document["bundle"].AsString()) : nullptr;
  const ReadContext context{.library = bundle ? bundle.get() : &images,
                            .where = images.Name() + "/" + name + ".json"};
  // Without a list the whole document is one picture, named after its file.
  if (!document.Has("pictures")) return use(name, Picture::Parse(document, context));

  // `set/all` gives `set/`. For a name without a slash `rfind` returns `npos`, which plus 1 wraps
  // to 0 and gives an empty folder.
  const std::string folder = name.substr(0, name.rfind('/') + 1);
  for (const Json& item : document["pictures"].Items()) {
    const std::string& itemName = item["name"].AsString();
    // The name becomes part of an output path, so one such as `../out` is refused.
    if (!files::IsPlainPath(itemName)) context.Expected("the name of a picture", item["name"]);
    use(folder + itemName, Picture::Parse(item["picture"], context.At(itemName)));
  }
}

// Drawing the pictures is most of the packing, so they are drawn side by side.
void PackImages(OutputTree& tree, Library& images, const PackedContent& output,
                const std::string& painterVersion) {
  std::vector<OutputTree::Product> products;
  for (const std::string& file : images.Names()) {
    ForEachPicture(images, file, output, [&](const std::string& name, const Picture& picture) {
      products.push_back(
          {.path = fmt::format("{}/{}.png", output.ImageFolder(), name),
           .recipe = fmt::format("{} {}", picture.Id(), painterVersion),
           .make = [picture, where = fmt::format("{}/{}.json: {}", images.Name(), file, name)] {
             std::string png = picture.EncodePng();
             if (png.empty()) throw Fault(where + " cannot be drawn");
             return png;
           }});
    });
  }
  tree.ProduceAll(products);
}

}  // namespace

void PackContent(const std::string& contentFolder, const PackedContent& output,
                 const std::string& painterVersion) {
  OutputTree tree(output.folder);
  PackResources(tree, contentFolder, output);
  output.LoadResources();  // Descriptions may extend the kit's.

  Sources imageFiles;
  Gather(imageFiles, contentFolder + "/images");
  Library images = LibraryOf(contentFolder + "/images", imageFiles);
  Bundles bundles = GatherBundles(contentFolder);
  // Has to come before the bundles are packed, or their archives would lack the added sprites.
  AddSprites(bundles, images);

  PackBundles(tree, bundles, output);
  PackImages(tree, images, output, painterVersion);
  // Not reached when a step throws: the old record then stays and nothing is deleted, and files
  // already replaced no longer match their stamps.
  tree.Finish();
}

}  // namespace lumora
