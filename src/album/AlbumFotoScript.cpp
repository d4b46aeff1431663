/*
 * Fills one album page with its picture, path and place, and wires its delete button to the shared
 * question panel. Nothing is deleted here: the press hands Index and Path to the panel.
 */
#include "album/AlbumFotoScript.h"

#include "album/DeletePhotoPanelScript.h"
#include "platform/Button.h"
#include "platform/Graphic.h"
#include "platform/Object.h"
#include "platform/Texture.h"

namespace game {

void AlbumFotoScript::InitializeAlbumFoto(std::shared_ptr<eng::Sprite> picture, std::string path, int index) {
  if (AlbumFoto) AlbumFoto->sprite = std::move(picture);
  Path = std::move(path);
  SetIndex(index);
  if (!DeleteFoto) return;
  // The page's values at the moment of the press: earlier deletions may have moved it.
  DeleteFoto->add_listener([this] {
    // Looked up at each press, so a scene without the panel just ignores the button.
    DeletePhotoPanelScript* panel = DeletePhotoPanelScript::instance;
    if (!panel) return;
    panel->InitializePanel(Index, Path);
    panel->TogglePanel(true);
  });
}

void AlbumFotoScript::SetIndex(int index) {
  Index = index;
  if (DeleteFoto) DeleteFoto->object().set_name("DeleteFoto" + std::to_string(index));
}

std::shared_ptr<eng::Sprite> AlbumFotoScript::Picture() const { return AlbumFoto ? AlbumFoto->sprite : nullptr; }

}  // namespace game
