/*
 * Resets the image's user-defined projector protocol, command texts and input selection to their
 * defaults.
 */
#include "model/user_define_record.h"

namespace kdm {

void InitUserDefine(ParameterImage& image)
{
    image.defPJ_Format.Index.fill(' ');
    image.defPJ_Format.Bps = '0';
    image.defPJ_Format.Parity = '0';
    // Each code is one below its count: '5' is 60 s, '8' is 9 s.
    image.defPJ_Format.Time = {'5', '9', '0', '8'};
    for (CommandText48& command : image.UserCommands)
        command.fill(' ');
    image.UserInputSelect = 0;
}

} // namespace kdm
