#include "Position.h"
