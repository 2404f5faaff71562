/*
 * Hands the context its services, one object sometimes filling several slots (the prompts fill
 * three), and runs the context's check last, once every slot here is filled.
 */
#include "app/Game.h"

namespace Orvane {

Game::Game() {
    _context.Flow(_flow);
    _context.Language(_language);
    _context.Events(_events);
    _context.Dialogs(_prompts);
    _context.PolicyNotice(_prompts);
    _context.TrackingQuestion(_prompts);
    _context.GameStart(_field);
    _context.SceneServices(_scenes);
    _context.SkinRewards(_flow);
    _context.Links(_links);
    _context.Saves(_saves);
    _context.SaveNotice(_saveNotice);
    _context.Sound(_sound);
    _context.Screen(_screen);
    _context.Check();
}

} // namespace Orvane
