import { User } from 'lucide-react';
import { useState } from 'react';
import { toAssetUrl } from '@/client/urls';
import { cx } from '@/ui/cx';

interface Props {
  path: string | null;
  size: number;
  className?: string;
}

/** A face's crop, or a person symbol when there is none or it does not load. */
export function FacePicture({ path, size, className = 'rounded-full' }: Props) {
  const [failedPath, setFailedPath] = useState<string | null>(null);
  const url = path === failedPath ? null : toAssetUrl(path);
  return (
    <span
      className={cx(
        'flex shrink-0 items-center justify-center overflow-hidden bg-stone-500/15 text-stone-400',
        className,
      )}
      style={{ width: size, height: size }}
    >
      {url ? (
        <img
          src={url}
          alt=""
          loading="lazy"
          decoding="async"
          draggable={false}
          onError={() => setFailedPath(path)}
          className="size-full object-cover"
        />
      ) : (
        <User size={size * 0.55} />
      )}
    </span>
  );
}
