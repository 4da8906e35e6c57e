#pragma once

#include <QImage>

// The pictures of the registration form that carry the deployment's names.
namespace documents {

QImage coatOfArmsWithLogo(); // the coat of arms beside the municipality's name, 31 x 19 mm

} // namespace documents
