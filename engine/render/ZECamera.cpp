#include "engine/render/ZECamera.h"

D3DXMATRIX* ZECamera::viewMatrix()
{
    D3DXMATRIX translation, rotation;
    D3DXQUATERNION inverse;
    D3DXMatrixTranslation(&translation, -position.x, -position.y, -position.z);
    D3DXQuaternionInverse(&inverse, &orientation);
    D3DXMatrixRotationQuaternion(&rotation, &inverse);
    D3DXMatrixMultiply(&view, &translation, &rotation);
    return &view;
}
