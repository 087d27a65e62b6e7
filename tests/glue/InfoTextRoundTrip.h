#pragma once
// A parameter tree as the host keeps it: written as INFO text and read back.
#include "glue/ParameterTreeTransport.h"

#include <boost/property_tree/info_parser.hpp>

#include <sstream>

inline Veltrin::Glue::ParameterTree throughInfoText(const Veltrin::Glue::ParameterTree& tree)
{
    std::ostringstream out;
    boost::property_tree::write_info(out, tree);
    std::istringstream in(out.str());
    Veltrin::Glue::ParameterTree back;
    boost::property_tree::read_info(in, back);
    return back;
}
